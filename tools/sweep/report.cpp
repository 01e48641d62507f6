#include "report.h"

#include <iostream>

namespace {

constexpr char kMark[] = "sweep:";

} // namespace

void Report(Topic topic, const QString& text)
{
    std::cout << kMark << static_cast<char>(topic) << text.toUtf8().toPercentEncoding(" /").constData() << std::endl;
}

std::optional<Message> ParseMessage(const QByteArray& line)
{
    constexpr qsizetype kTopicAt = std::string_view(kMark).size();
    if (!line.startsWith(kMark) || !line.endsWith('\n'))
        return std::nullopt;
    return Message{static_cast<Topic>(line[kTopicAt]),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(line.chopped(1).mid(kTopicAt + 1)))};
}
