/*
 * Turns a page's or form's content streams into parsed items and remembers the result. A request
 * looks for its key first; on a miss it joins the stream bytes, interprets them with their
 * resources and clip, and stores what comes out. One key can have several variants, told apart by
 * the text parameters that parsing assumed. Everything is dropped when the document changes or
 * closes, or when the total weight would pass the limit; callers keep theirs through the shared
 * pointer.
 */
#include "host/content/content_cache.h"

#include "host/content/interpreter.h"
#include "host/content/item_builder.h"
#include "host/content/object_facts.h"
#include "host/content/resources.h"
#include "host/pdf/handles.h"
#include "host/pdf/object_store.h"
#include "host/pdf/page.h"
#include "host/pdf/streams.h"

namespace host {
namespace {

constexpr qsizetype kMaxContentSize = 128 << 20;
constexpr std::size_t kChunkSize = 1 << 16;
constexpr std::size_t kMaxCacheWeight = 2 * ItemBuilder::kMaxWeight;
constexpr std::size_t kMaxVariants = 64;

/// Takes what can be read of a damaged stream.
void AppendStream(QByteArray& bytes, pdf_obj* stream)
try {
    if (bytes.size() >= kMaxContentSize || !pdf_is_stream(Context(), stream)
        || FiltersOf(stream).size() > kLongestFilterChain)
        return;
    const StreamPtr data(Call([&](fz_context* ctx) { return pdf_open_stream(ctx, stream); }));
    while (bytes.size() < kMaxContentSize) {
        const std::size_t count = Call([&](fz_context* ctx) { return fz_available(ctx, data.get(), kChunkSize); });
        if (count == 0)
            break;
        bytes.append(reinterpret_cast<const char*>(data->rp), count);
        data->rp += count;
    }
} catch (const Error&) {
}

/// Of a stream, or of an array of streams.
QByteArray ReadContents(pdf_obj* contents)
{
    QByteArray bytes;
    // No test for the kind is needed: AppendStream ignores what is not a stream, and anything but
    // an array has length 0.
    AppendStream(bytes, contents);
    for (int i = 0; i < pdf_array_len(Context(), contents); ++i) {
        AppendStream(bytes, pdf_array_get(Context(), contents, i));
        // Keeps the last token of one stream apart from the first of the next.
        bytes += '\n';
    }
    return bytes;
}

} // namespace

ContentCache& ContentCache::Of(Document& document)
{
    auto* const cache = document.findChild<ContentCache*>(QString(), Qt::FindDirectChildrenOnly);
    return cache ? *cache : *new ContentCache(document);
}

ContentCache::ContentCache(Document& document) : QObject(&document), m_document(document)
{
    connect(&document, &Document::Changed, this, &ContentCache::Clear);
    connect(&document, &Document::Closing, this, &ContentCache::Clear);
}

std::shared_ptr<const ParsedContent> ContentCache::OfPage(const Page& page)
{
    const TextParameters& initial = State::Initial().Text();
    // A page inherits no text parameters, so the initial ones apply and the second half of its key
    // is 0.
    const Key key{ObjectKey{page.Object()}.Bits(), 0};
    if (auto found = Find(key, initial))
        return found;

    const QByteArray bytes = ReadContents(Entry(FromHandle(page.Object()).get(), "Contents"));
    const ObjPtr dictionary = FromHandle(page.Resources());
    const Bounds clip(page.CropBox().topLeft(), page.CropBox().bottomRight());
    return Store(key, Interpret(bytes, Resources(m_document, dictionary.get()), clip, initial));
}

std::shared_ptr<const ParsedContent> ContentCache::OfForm(const Form& form, const TextParameters& inherited)
{
    const Key key{form.stream.Bits(), form.resources.Bits()};
    if (auto found = Find(key, inherited))
        return found;

    const ObjPtr stream = FromHandle(form.stream.object);
    const ObjPtr dictionary = FromHandle(form.resources.object);
    m_document.Objects().NoteDrawn(stream.get());
    m_document.Objects().NoteDrawn(dictionary.get());
    const Resources resources(m_document, dictionary.get());
    return Store(key,
                 Interpret(ReadContents(stream.get()), resources, BoundsOf(Entry(stream.get(), "BBox")), inherited));
}

void ContentCache::Clear()
{
    m_contents.clear();
    m_weight = 0;
}

std::shared_ptr<const ParsedContent> ContentCache::Find(const Key& key, const TextParameters& inherited) const
{
    const auto variants = m_contents.find(key);
    if (variants == m_contents.end())
        return nullptr;
    // Laying what was assumed over the caller's parameters must change nothing; the others may
    // differ.
    const auto fits = [&](const auto& parsed) { return parsed->assumed.Over(inherited) == inherited; };
    const auto found = std::ranges::find_if(variants->second, fits);
    return found != variants->second.end() ? *found : nullptr;
}

std::shared_ptr<const ParsedContent> ContentCache::Store(const Key& key, std::unique_ptr<ParsedContent> parsed)
{
    // Clearing comes before the reference into the map is taken, which it would leave dangling. A
    // result that is over the limit by itself is still stored.
    if (m_weight + parsed->weight > kMaxCacheWeight)
        Clear();
    Variants& variants = m_contents[key];
    // In a walk over 65 variants the last replaces the 64th, and the next walk still finds the
    // first 63.
    if (variants.size() == kMaxVariants) {
        // Not the oldest: a walk meets them in the same order every time, and would never find one again.
        m_weight -= variants.back()->weight;
        variants.pop_back();
    }
    m_weight += parsed->weight;
    return variants.emplace_back(std::move(parsed));
}

} // namespace host
