// The stages, in the order in which they run. Each throws when a check is broken. The last two change the document.
#pragma once

#include "session.h"

/// Expands the tree breadth first, selects each node, and draws those that can be drawn.
void BrowseStage(Session& session);
/// Hovers over the first pages with the Spanner Tool, steps through the overlaps, and clicks on each hit.
void SpannerStage(Session& session);
/// Runs the tool's navigation commands on each sort of hit found, and extracts the first image.
void CommandsStage(Session& session);
/// Searches for a text and for an object number, and goes to the first results.
void SearchStage(Session& session);
/// Shows the first streams in each view of the stream editor, and rebuilds a page's content with another filter.
void StreamsStage(Session& session);
/// Adds an entry, saves in both ways, compares both files with the original, and opens them again.
void SavingStage(Session& session);
