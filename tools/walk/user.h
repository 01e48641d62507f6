#pragma once

#include <QStringList>

class QDialog;
class QFileDialog;
class QMenu;
class QMessageBox;
class QWidget;
class Walk;

/// The walk's user in front of every dialog, message and menu that the program puts up: fills in what the window
/// asks for with something that may or may not make sense, and answers yes or no, OK or Cancel, at random.
/// Now and then closes a document first.
class User {
public:
    explicit User(Walk& walk) : m_walk(walk) {}

    void Answer(QWidget& window);

    /// What the user was told since the last call, and what should not have been told.
    QStringList TakeAlerts() { return std::exchange(m_alerts, {}); }
    QStringList TakeFaults() { return std::exchange(m_faults, {}); }

private:
    void AnswerMessage(QMessageBox& box);
    void AnswerFile(QFileDialog& dialog);
    void AnswerMenu(QMenu& menu);
    void AnswerDialog(QDialog& dialog);
    void Fiddle(QDialog& dialog);
    void Note(const QString& alert);

    Walk& m_walk;
    int m_depth = 0;
    QStringList m_alerts;
    QStringList m_faults;
};
