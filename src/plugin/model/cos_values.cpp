/*
 * Builds small COS values for the plugin and reads COS values back as Qt types. The builders work
 * from the inside out: numbers go into arrays, arrays and names into dictionaries, and
 * WrapImageInForm joins these into a form with its own content stream. Some readers run inside
 * AlertOnError and give a preset result when the host raises; the others let the error pass to the
 * caller. Page entries are looked up through the chain of parents, and stream data is collected
 * piece by piece under a limit.
 */
#include "plugin/model/cos_values.h"

#include "plugin/platform/files.h"
#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"

#include <QImage>

namespace {

// The placement is for the array alone; the numbers in it are direct.
CosObj NewNumberArray(CosDoc doc, Placement placement, std::initializer_list<Fixed> numbers)
{
    const CosObj array = Cos::NewArray(doc, placement, static_cast<std::int32_t>(numbers.size()));
    for (std::int32_t index = 0; const Fixed number : numbers)
        Cos::ArrayPut(array, index++, Cos::NewFixed(doc, Placement::Direct, number));
    return array;
}

CosObj NewDirectDict(CosDoc doc, std::initializer_list<std::pair<std::string_view, CosObj>> entries)
{
    const CosObj dict = Cos::NewDict(doc, Placement::Direct, static_cast<std::int32_t>(entries.size()));
    for (const auto& [key, value] : entries)
        PutEntry(dict, key, value);
    return dict;
}

// The key MRVNIm0 must stay the same as the name in the content that WrapImageInForm writes, or
// its Do operator finds no image.
CosObj NewResourcesFor(CosObj image)
{
    const CosDoc doc = Cos::DocOf(image);
    const CosObj procSet = Cos::NewArray(doc, Placement::Direct, 2);
    Cos::ArrayPut(procSet, 0, NewDirectName(doc, "PDF"));
    Cos::ArrayPut(procSet, 1, NewDirectName(doc, "ImageC"));
    return NewDirectDict(doc, {{"XObject", NewDirectDict(doc, {{"MRVNIm0", image}})}, {"ProcSet", procSet}});
}

/// -1 unless the entry is a number.
std::int32_t SampleCount(CosObj image, std::string_view key)
{
    const CosObj count = EntryOf(image, key);
    // The -1 sets a missing or mistyped size apart from 0, which WrapImageInForm lets pass.
    return IsA(count, CosType::Integer) || IsA(count, CosType::Fixed) ? Cos::IntegerValue(count) : -1;
}

} // namespace

CosObj NewRectArray(CosDoc doc, Placement placement, const FixedRect& rect)
{
    // FixedRect declares top before right, so the members are named one by one to get the order
    // that PDF wants.
    return NewNumberArray(doc, placement, {rect.left, rect.bottom, rect.right, rect.top});
}

CosObj NewMatrixArray(CosDoc doc, Placement placement, const FixedMatrix& matrix)
{
    return NewNumberArray(doc, placement, {matrix.a, matrix.b, matrix.c, matrix.d, matrix.h, matrix.v});
}

CosObj NewIdentityMatrix(CosDoc doc)
{
    // The empty braces take the defaults of FixedMatrix, so this is the identity only as long as
    // those defaults are.
    return NewMatrixArray(doc, Placement::Direct, {});
}

CosObj InheritedPageEntry(CosObj page, std::string_view key)
{
    // The parents may run in a circle.
    constexpr int kMaxDepth = 1000;

    // The page itself is the first of at most 1000 nodes; after that the answer is the null
    // object, as if nothing had been found.
    for (int depth = 0; depth < kMaxDepth && !IsNull(page); ++depth, page = EntryOf(page, "Parent")) {
        // A null value counts as absent, so the search goes on to the parent.
        if (const CosObj value = EntryOf(page, key); !IsNull(value))
            return value;
    }
    return {};
}

CosObj PageBoxOf(CosObj page, CosDoc doc)
{
    // 8.5 by 11 inches at 72 units to the inch; left and bottom are not set here.
    constexpr FixedRect kLetterBox{.top = FixedFromInt(792), .right = FixedFromInt(612)};

    const CosObj box = InheritedPageEntry(page, "MediaBox");
    // The fallback box is not put into the page, so asking for a box changes nothing in the
    // document.
    return IsNull(box) ? NewRectArray(doc, Placement::Direct, kLetterBox) : box;
}

QByteArray GetNameString(CosObj name)
{
    return ToByteArray(NameOf(name));
}

QByteArray GetStringValue(CosObj string)
{
    return ToByteArray(Cos::StringValue(string));
}

CosStringText GetCosStringText(CosObj string)
{
    // Preset for a host error that comes before any text has been assigned.
    CosStringText result{"NULL"};
    AlertOnError([&] {
        if (!IsA(string, CosType::String)) {
            result = {"Not a String"};
            return;
        }
        const std::string_view bytes = Cos::StringValue(string);
        const OwnedText text(ASExtra::TextFromPdfText(bytes));
        // The mark is looked for in the raw bytes, since the converted text no longer tells its
        // encoding. Without it the script stays Roman, and CPDFNodeString::Edit then asks no
        // question about losing characters.
        result = {WideTextOf(text), bytes.starts_with(kUnicodeMark)};
        if (result.isUnicode) {
            result.country = ASExtra::Country(text.get());
            result.language = ASExtra::Language(text.get());
            result.script = ASExtra::BestScript(text.get());
        }
    });
    return result;
}

int GetDictInt(CosObj dict, std::string_view key)
{
    int number = 0;
    AlertOnError([&] {
        // A real number does not count, so 2.0 gives 0 just as a missing entry does.
        if (const CosObj value = EntryOf(dict, key); IsA(value, CosType::Integer))
            number = Cos::IntegerValue(value);
    });
    return number;
}

QString GetDictName(CosObj dict, std::string_view key)
{
    QString name;
    AlertOnError([&] { name = FromHostEncoding(NameOf(EntryOf(dict, key))); });
    return name;
}

DataState ReadStreamData(CosObj stream, QByteArray& output, qsizetype limit)
{
    const bool whole = ReadStreamPieces(stream, StreamMode::Decoded, [&](std::string_view piece) {
        // What the output held before counts towards the limit. With a limit of 10, 8 bytes held
        // and a piece of 5, two bytes are taken and the false answer reports the cut. An output
        // already over the limit takes 0, not a negative number. A piece that ends exactly at the
        // limit still counts as whole.
        const qsizetype taken = std::clamp<qsizetype>(limit - output.size(), 0, std::ssize(piece));
        output.append(piece.data(), taken);
        return taken == std::ssize(piece);
    });
    return whole ? DataState::Whole : DataState::Cut;
}

CosObj WrapImageInForm(CosObj image)
{
    const std::int32_t width = SampleCount(image, "Width");
    const std::int32_t height = SampleCount(image, "Height");
    // Checked before anything is made, so there is nothing to destroy on this way out.
    if (width < 0 || height < 0)
        return Cos::NewNull();

    const CosDoc doc = Cos::DocOf(image);
    const FixedRect box{.top = FixedFromInt(height), .right = FixedFromInt(width)};
    const CosObj attributes = NewDirectDict(doc, {{"Type", NewDirectName(doc, "XObject")},
                                                  {"Subtype", NewDirectName(doc, "Form")},
                                                  {"FormType", Cos::NewInteger(doc, Placement::Direct, 1)},
                                                  {"BBox", NewRectArray(doc, Placement::Direct, box)},
                                                  {"Matrix", NewIdentityMatrix(doc)},
                                                  {"Resources", NewResourcesFor(image)}});

    // PDF paints an image into the unit square, so the matrix stretches it to the box. An image of
    // 640 by 480 samples gets the box 0 0 640 480 and the line "q 640 0 0 480 0 0 cm".
    const std::string content =
        "q " + std::to_string(width) + " 0 0 " + std::to_string(height) + " 0 0 cm\n/MRVNIm0 Do Q";
    const OwnedStream source(AcroSupport::OpenMemoryStream(content));
    return Cos::NewStream(doc, source.get(), SourceData::Decoded, attributes, Cos::NewNull());
}

bool SaveBitmapFile(const QImage& image, const QString& path)
{
    // Converted first, so that images of any depth, with or without a palette, come out in the
    // same layout.
    const auto write = [&](QIODevice& file) { return image.convertToFormat(QImage::Format_RGB32).save(&file, "BMP"); };
    return WriteFile(path, write, [](const QFileDevice&) {}) == WriteResult::Written;
}
