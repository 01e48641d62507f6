#pragma once

#include "host/content/items.h"

#include <QObject>

#include <map>

namespace host {

class Document;
class Page;

/// Parses the pages and forms of one document, and keeps the results until the document changes.
class ContentCache : public QObject {
    Q_OBJECT

public:
    /// Made on first use; it goes with the document.
    static ContentCache& Of(Document& document);

    std::shared_ptr<const ParsedContent> OfPage(const Page& page);
    /// Throws when the form's handles are stale.
    std::shared_ptr<const ParsedContent> OfForm(const Form& form, const TextParameters& inherited);

    void Clear();

private:
    /// The page or stream, and the resources of a stream.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    /// A form has more than one only if it shows text with inherited parameters. The newest comes last.
    using Variants = std::vector<std::shared_ptr<const ParsedContent>>;

    explicit ContentCache(Document& document);

    std::shared_ptr<const ParsedContent> Find(const Key& key, const TextParameters& inherited) const;
    std::shared_ptr<const ParsedContent> Store(const Key& key, std::unique_ptr<ParsedContent> parsed);

    Document& m_document;
    std::map<Key, Variants> m_contents;
    std::size_t m_weight = 0;
};

} // namespace host
