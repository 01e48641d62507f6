// A stream's data as text, and the way back.
#pragma once

#include "hostapi/pd_model.h"
#include "plugin/model/stream_node.h"

/// In the order of the stream editor's buttons.
enum StreamView : int { STREAMVIEW_TEXT, STREAMVIEW_XML, STREAMVIEW_HEX, STREAMVIEW_RENDERED };

/// No view and no editor takes more characters than this. The texts made here may stop soon after it.
inline constexpr qsizetype kMaxTextLength = 0x1000000;

enum class TextForm { Host, Utf8, Unicode, HexDump };

/// The form in which a view shows the data and has it edited. The XML view reads UTF-8 where the data is that.
TextForm FormOfView(StreamView view, const StreamData& data);

/// Every character stands for its bytes, zeros included; the mark of Unicode data is left out.
QString DataToText(const StreamData& data, TextForm form, int hexBytesPerLine);

/// The data for an edited text that DataToText made of the old data; with its mark when it is to be Unicode.
QByteArray TextToData(const QString& text, TextForm form, bool unicode, const StreamData& old);

/// Indented by the host's script engine; none when it does not take the text for XML, or it holds a zero.
std::optional<QString> PrettyPrintXml(const QString& text, DocRef doc);
