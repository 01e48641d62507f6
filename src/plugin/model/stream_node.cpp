#include "plugin/model/stream_node.h"

#include "plugin/model/array_nodes.h"
#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/hex.h"
#include "plugin/util/text.h"

#include <QStringBuilder>

namespace {

constexpr qsizetype kMaxCachedBytes = CPDFNodeStream::kMaxShownBytes + std::ssize(kUnicodeMark);

/// Stands for a zero byte in the text view.
constexpr char kZeroSubstitute = '\x80';

/// The stream and, flattened, everything that its decoded data depends on. Empty when that is unreadable or more
/// than any sound stream has, as with a cycle.
std::vector<CosObj> DecodingInputs(CosObj stream)
{
    constexpr std::size_t kMaxInputs = 256;

    return AttemptOr({}, [&] {
        std::vector<CosObj> inputs{stream};
        for (const char* const key : {"Filter", "DecodeParms", "F", "Length", "Subtype"})
            inputs.push_back(EntryOf(stream, key));

        for (std::size_t i = 1; i < inputs.size(); ++i) {
            const CosObj container = IsA(inputs[i], CosType::Array) ? inputs[i] : DictOf(inputs[i]);
            const bool fits = IsNull(container) || ForEachEntry(container, [&](CosObj first, CosObj second) {
                                  inputs.insert(inputs.end(), {first, second});
                                  return inputs.size() < kMaxInputs;
                              });
            if (!fits)
                return std::vector<CosObj>();
        }
        return inputs;
    });
}

bool AreSameInputs(const std::vector<CosObj>& old, const std::vector<CosObj>& current)
{
    return !current.empty() && AttemptOr(false, [&] { return std::ranges::equal(old, current, Cos::Equal); });
}

QString DataAsText(std::string_view content, bool isUnicode)
{
    if (isUnicode)
        return ConvertToCRLF(WideTextOf(OwnedText(ASExtra::TextFromBigEndian(content))));
    return ConvertToCRLF(FromHostEncoding(ToByteArray(content).replace('\0', kZeroSubstitute)));
}

} // namespace

std::string_view StreamData::Content() const
{
    return BytesOf(bytes).substr(isUnicode ? kUnicodeMark.size() : 0);
}

struct CPDFNodeStream::Cache {
    const CPDFNodeStream* reader = nullptr;
    std::vector<CosObj> inputs;
    StreamData data;
};

CPDFNodeStream::Cache& CPDFNodeStream::SharedCache()
{
    static Cache cache;
    return cache;
}

CPDFNodeStream::CPDFNodeStream(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeCos(object, parent, key, NODE_IMAGE_STREAM, NODE_CAN_COPY | NODE_CAN_DELETE | NODE_CAN_MODIFY)
{
}

CPDFNodeStream::~CPDFNodeStream()
{
    if (Cache& cache = SharedCache(); cache.reader == this)
        cache = {};
}

QString CPDFNodeStream::LabelFor(const QString& type) const
{
    return IsNull(GetCosObj()) ? "NULL" : Format("(%s) Stream Bytes: %lld", type, qint64{GetStreamLength()});
}

QString CPDFNodeStream::GetLabel(bool /*withType*/) const
{
    return LabelFor(GetTypeLabel());
}

QString CPDFNodeStream::GetShortValue() const
{
    if (IsNull(GetCosObj()))
        return "NULL";
    return Format("Stream Bytes: %lld\r\n", qint64{GetStreamLength()})
           + Format(m_isEndless ? "Decoded Bytes: more than %d\r\n" : "Decoded Bytes: %d\r\n",
                    static_cast<int>(m_decodedLength))
           + (m_isUnicode ? "Encoding:  Unicode\r\n" : "Encoding:  PDFText\r\n");
}

QString CPDFNodeStream::GetValueText() const
{
    if (AttemptOr(true, [this] { return IsNull(GetCosObj()); }))
        return "NULL";

    const StreamData data = ReadData(kMaxCachedBytes);
    if (data.state == DataState::Unreadable)
        return "Data Read Error";
    if (data.bytes.isEmpty())
        return "NULL";

    const std::string_view shown = data.Content().substr(0, kMaxShownBytes);
    return IsHexMode() ? BytesToHexDump(shown, {m_hexBytesPerLine}).text : DataAsText(shown, data.isUnicode);
}

QString CPDFNodeStream::GetInfoText() const
{
    // First, for the short value tells of the last read.
    const QString value = GetValueText();
    // Made in one piece, for the value can take tens of megabytes.
    return GetInfoHeader() % u"\r\n" % GetShortValue() % u"\r\n<Start Stream>\r\n" % value
           % QLatin1StringView(value.isEmpty() ? "" : "\r\n") % u"<End Stream>";
}

StreamData CPDFNodeStream::GetDecodedData() const
{
    return ReadData(kMaxStreamBytes);
}

StreamData CPDFNodeStream::ReadData(qsizetype keep) const
{
    Cache& cache = SharedCache();
    std::vector<CosObj> inputs = DecodingInputs(GetCosObj());
    const bool holdsEnough = cache.data.state == DataState::Whole || cache.data.bytes.size() >= keep;
    if (cache.reader == this && holdsEnough && AreSameInputs(cache.inputs, inputs))
        return cache.data;

    cache = {};
    StreamData data = Decode(keep);
    if (data.state != DataState::Unreadable && data.bytes.size() <= kMaxCachedBytes)
        cache = {this, std::move(inputs), data};
    return data;
}

/// Goes on counting after it has stopped keeping.
StreamData CPDFNodeStream::Decode(qsizetype keep) const
{
    StreamData data;
    qsizetype length = 0;
    const bool read = AlertOnError([&] {
        ReadStreamPieces(GetCosObj(), StreamMode::Decoded, [&](std::string_view piece) {
            data.bytes.append(piece.data(), std::min<qsizetype>(std::ssize(piece), keep - data.bytes.size()));
            length += std::ssize(piece);
            return length <= kMaxStreamBytes;
        });
        data.state = length == data.bytes.size() ? DataState::Whole : DataState::Cut;
        data.isUnicode = BytesOf(data.bytes).starts_with(kUnicodeMark) && !IsImage();
    });
    if (!read) {
        data = {.state = DataState::Unreadable};
        length = 0;
    }

    m_decodedLength = std::min(length, kMaxStreamBytes);
    m_isEndless = length > kMaxStreamBytes;
    m_isUnicode = data.isUnicode;
    return data;
}

bool CPDFNodeStream::ReconcileChildren()
{
    return AlertOnError([this] {
        const CosObj dict = Cos::StreamDict(GetCosObj());
        if (CPDFNodeCos* const attributes = GetChildAt(0); attributes != nullptr && attributes->Shows(dict)) {
            attributes->UpdateItemText();
            return;
        }
        DeleteChildrenFrom(0);
        AddChild(FinishNode(GetCosDoc(), std::make_unique<CPDFNodeStreamDict>(dict, this, "Attributes")));
    });
}

// The node may have come to show another stream, whose dictionary the attributes must then show.
bool CPDFNodeStream::ValidateChild(CPDFNodeCos& child)
{
    child.SetCosObj(Cos::StreamDict(GetCosObj()));
    return true;
}

CPDFNodeCos* CPDFNodeStream::GetAttributes()
{
    return EnsureChildren() ? GetChildAt(0) : nullptr;
}

CPDFNodeCos* CPDFNodeStream::FindChild(const QString& key)
{
    CPDFNodeCos* const attributes = GetAttributes();
    return attributes != nullptr ? attributes->GetChild(key) : nullptr;
}

bool CPDFNodeStream::Expand()
{
    const NodePtr<CPDFNodeStream> self = this;
    EnsureChildren();
    if (!CPDFNodeCos::Expand() || !self)
        return false;

    const NodePtr<CPDFNodeCos> attributes = GetAttributes();
    if (!attributes)
        return false;
    attributes->EnsureChildren();
    if (!attributes->Expand() || !attributes)
        return false;
    if (CPDFNodeCos* const last = attributes->GetChildAt(attributes->GetChildCount() - 1))
        last->EnsureVisible();
    return true;
}

std::unique_ptr<CPDFNodeStream> CPDFNodeStream::Clone() const
{
    return std::make_unique<CPDFNodeStream>(GetCosObj(), nullptr, kTempKey);
}

CPDFNodeStreamDict::CPDFNodeStreamDict(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeDict(object, parent, key, NODE_IMAGE_DICT, kCapabilities & ~NODE_CAN_DELETE)
{
}

std::unique_ptr<CPDFNodeCos> CPDFNodeStreamDict::MakeChild(CosObj value, const QString& key)
{
    if (key == u"BBox" && IsA(value, CosType::Array))
        return MakeChildAs<CPDFNodeRect>(value, key);
    if (key == u"Matrix" && IsA(value, CosType::Array))
        return MakeChildAs<CPDFNodeMatrix>(value, key);

    std::unique_ptr<CPDFNodeCos> child = CPDFNodeDict::MakeChild(value, key);
    // A length that has been given another type stays open to repair.
    if (key == u"Length" && FindChild(key) == nullptr)
        child->SetCapabilities(NODE_CAN_COPY);
    return child;
}
