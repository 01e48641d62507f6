// Readers that this project did not write.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringList>

struct ToolResult {
    int status = -1; ///< -1 when it did not start, or crashed.
    QByteArray output;
    QByteArray errors;
};

ToolResult RunTool(const QString& program, const QStringList& arguments);

/// Empty when `qpdf --check` has neither errors nor warnings; else what it said.
QByteArray QpdfComplaints(const QString& path, const QString& password = {});
/// The object as qpdf prints it, without the closing line feed.
QByteArray QpdfObject(const QString& path, int number, const QString& password = {});
QByteArray QpdfDecodedStream(const QString& path, int number, const QString& password = {});
/// Writes an AES-256 encrypted copy, whose objects qpdf numbers anew. Throws when qpdf fails.
void QpdfEncrypt(const QString& source, const QString& target, const QString& userPassword = {});

QString PdfToText(const QString& path);
/// As poppler draws a page, counted from 1, at one pixel to the point. Null when it cannot.
QImage PopplerPicture(const QString& path, int page = 1);

/// Both throw when they fail.
QByteArray ReadWholeFile(const QString& path);
void WriteWholeFile(const QString& path, const QByteArray& bytes);
