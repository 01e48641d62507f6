// The documents that the benchmarks work on. Each is written when it is first asked for.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <map>

enum class Fixture {
    OnePage, ///< A page as those of ManyPages are.
    ManyPages, ///< 2,500 of them, in 60,000 objects.
    Containers, ///< The catalog's /Array and /Dict hold 100,000 entries each.
    PageList, ///< 10,000 pages in one /Kids, and the catalog's /Plain array of as many plain dictionaries.
    LongText, ///< The catalog's /Text is a stream of 10 MB of text, compressed.
    CrowdedPage, ///< One page of 100,000 paths and text runs, with nothing in the square kBlankSquare.
    Web, ///< 60,000 objects linked to each other, with 20 MB of compressed stream data.
    NestedPages, ///< One page below kNestedPageLevels /Pages nodes, each the only kid of the one before.
    DeeplyNestedPages, ///< The same with kDeeplyNestedPageLevels.
    SlowPage, ///< One page of a drawing whose content takes seconds to run, most of it in saves and restores.
};

inline constexpr int kContainerSize = 100'000;
inline constexpr int kPageListSize = 10'000;
inline constexpr int kNestedPageLevels = 1'000;
inline constexpr int kDeeplyNestedPageLevels = 4'000;
/// In page space: its left, bottom, right and top. Nothing is drawn there.
inline constexpr int kBlankSquare[] = {400, 500, 600, 700};

class Documents {
public:
    /// Throws when it cannot be written.
    const QString& PathOf(Fixture fixture);
    /// A fresh folder for a process's settings and temporary files.
    QString NewFolder();

private:
    QTemporaryDir m_folder;
    std::map<Fixture, QString> m_paths;
    int m_folders = 0;
};
