// The viewer's questions to the user. All are modal, and none takes a file's name for rich text.
#pragma once

#include <QStringList>

#include <optional>

class QWidget;

namespace host {

enum class ChangesAnswer { Save, Discard, Cancel };

QStringList AskFilesToOpen(QWidget* parent, const QString& folder);
std::optional<QString> AskFileToSave(QWidget* parent, const QString& path);
std::optional<QString> AskPassword(QWidget* parent, const QString& fileName, bool lastWasWrong);
ChangesAnswer AskAboutChanges(QWidget* parent, const QString& fileName);

} // namespace host
