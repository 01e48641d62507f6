#pragma once

#include "support/bare_host.h"
#include "support/dialog_driver.h"

#include <QByteArray>

/// Puts the code that reads a document's bytes through a file that may be anything, as far as a user could take it
/// with the Spanner Tool and the tree window. Neither read fails: what is wrong shows as a crash, a hang, a report of
/// a sanitizer or memory without end. Message boxes are closed unseen. A QApplication must exist, and the plug-in
/// is started once in a process, so there is one of these at a time.
class HostileInput {
public:
    static constexpr int kMaxNodes = 2000;

    HostileInput();

    /// Parses the first page, hit-tests a grid of points and the middles of the page's first elements, at each
    /// overlap level until nothing more is found, and builds the info text of each hit. Answers the hits.
    int ReadPage(const QByteArray& pdf);
    /// Builds the plug-in's nodes of the document breadth first, up to kMaxNodes, and takes the texts of each.
    /// Answers the nodes read.
    int ReadTree(const QByteArray& pdf);

private:
    /// Null when the document is refused.
    host::Document* Open(const QByteArray& pdf);

    BareHost m_host;
    DialogDriver m_dialogs;
};
