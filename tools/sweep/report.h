// What the process that sweeps a file tells the one that started it. Each message is sent at once, so that a crash
// loses none.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

enum class Topic : char {
    Stage = 'S', ///< It begins.
    Step = '>', ///< What is about to be done. Only this counts as progress.
    Passed = 'P',
    Failed = 'F',
    Skipped = 'K',

    // These are counted by their text.
    Done = 'd',
    Hit = 'h',
    Reached = 'r',
    Missed = 'm',
    PassedOver = 'o', ///< A check that does not apply, or work that was left out, and why.
    Alert = 'a',
};

struct Message {
    Topic topic;
    QString text;
};

void Report(Topic topic, const QString& text = {});

/// None for a line that Report did not write.
std::optional<Message> ParseMessage(const QByteArray& line);
