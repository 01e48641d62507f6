// The plain text that tells what a hit is. Lines end with a bare line feed. No builder raises: a host error ends
// the text where it stands.
#pragma once

#include "plugin/inspector/content_hit.h"

/// By the hit's kind; empty when there is nothing to tell.
QString BuildInfoText(const CContentHit& hit = g_contentHit);

QString BuildAnnotInfoText(const CContentHit& hit);
QString BuildFormInfoText(const CContentHit& hit);
QString BuildImageInfoText(const CContentHit& hit);
QString BuildShadingInfoText(const CContentHit& hit);
QString BuildPathInfoText(const CContentHit& hit);
/// Empty when the run's font cannot be had.
QString BuildTextInfoText(const CContentHit& hit);

/// The line that starts at the position, which then moves past the line's end. A line ends at the next line feed,
/// and where none follows, at the next carriage return; a CR before an LF stays in the line. With neither, the line
/// is empty and the position goes back to the start of the text, past a line feed that begins it.
QString NextTextLine(QStringView text, qsizetype& position);
