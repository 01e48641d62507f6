/*
 * Composes the report for an image hit. BuildImageInfoText settles on a colour space, lets one
 * CImageInstance work out the facts, and hands that object to helpers that return the finished
 * strings for placement and source; the colour part is built from the hit and the colour space.
 * The pieces are appended one by one inside WriteText, so a host error part way keeps what was
 * already added. The helpers take the last object of the hit's chain as the image, which is why an
 * empty chain is turned away first.
 */
#include "plugin/inspector/info/color_space_text.h"
#include "plugin/inspector/info/hit_resources.h"
#include "plugin/inspector/info/image_instance.h"
#include "plugin/inspector/info/info_text.h"
#include "plugin/inspector/info/text_pieces.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/cos_utils.h"
#include "plugin/util/text.h"

#include <cmath>

namespace {

QString DescribePlacement(const CContentHit& hit, const CImageInstance& image)
{
    return Format("\n   Pos: x=%.2lf, y=%.2lf pts (%.2lf, %.2lf inches)\n", image.m_left, image.m_bottom,
                  ToInches(image.m_left), ToInches(image.m_bottom))
           + Format("   Size: %.2lf x %.2lf pts (%.2lf x %.2lf inches)\n", image.m_boxHeight, image.m_boxWidth,
                    ToInches(image.m_boxHeight), ToInches(image.m_boxWidth))
           + MatrixLine(hit) + Format("   Res: %.2lf x %.2lf dpi\n", image.m_xRes, image.m_yRes);
}

// Takes the count as text because it may be an exact number, an estimate or the words for a count
// that went over the limit.
QString UncompressedLine(const QString& byteCount)
{
    return "   UnCompressed: " + byteCount + " bytes\n";
}

QString DescribeInlineData(const CImageInstance& image)
{
    // No integer holds the product of whatever a document may claim.
    double bits = image.m_isMask ? 1 : std::max(image.m_components, 0);
    // A negative entry counts as 0, so the estimate becomes 0 bytes and not a negative size. An
    // image of 100 x 50 pixels with 3 components of 8 bits has 120000 bits, which print as 15000
    // bytes.
    for (const int factor : {image.m_width, image.m_height, image.m_bitsPerComponent})
        bits *= std::max(factor, 0);
    // The floor is needed because %.0f rounds: 15 bits are 1.875 bytes and print as 1, not 2.
    return UncompressedLine(Format("%.0f", std::floor(bits / 8)));
}

QString DescribeStreamData(CosObj stream, const CImageInstance& image)
{
    std::optional<std::int64_t> decoded;
    // Three outcomes must stay apart: an error means damaged data, no error but no value means
    // that the count went over the limit, and otherwise the length is exact.
    const bool damaged = Attempt([&] { decoded = GetDecodedStreamLength(stream); }).has_value();
    const QString compressed = "   Compressed: " + QString::number(image.m_streamLength) + " bytes";
    if (damaged)
        return compressed + "\n   UnCompressed: Unknown (Damaged Data)\n";
    if (!decoded)
        return compressed + '\n' + UncompressedLine("More Than " + QString::number(kMaxCountedStreamLength));

    // The division drops the fraction: 2500 stored bytes of 10000 decoded ones give 25, and 1 of 3
    // gives 33. A stream that decodes to nothing shows 0 and avoids a division by zero.
    const qlonglong percent = *decoded > 0 ? image.m_streamLength * 100 / *decoded : 0;
    return Format("   Compressed: %lld bytes (%lld%%)\n", qlonglong{image.m_streamLength}, percent)
           + UncompressedLine(QString::number(*decoded));
}

QString DescribeSource(const CContentHit& hit, const CImageInstance& image)
{
    // Relies on the check in BuildImageInfoText, since back() on an empty chain is undefined.
    const CosObj object = hit.m_chain.back();
    QString text = "\nSource Image:\n";
    text += hit.m_inlineImage ? "   In-Line Image\n" : "   " + FormatResNameLine(hit, object) + '\n';
    text += Format("   Filter: %s\n", PdfTextToCString(image.m_filters.isEmpty() ? "None" : BytesOf(image.m_filters)));
    text += hit.m_inlineImage ? DescribeInlineData(image) : DescribeStreamData(object, image);
    text += Format("   Size: %d x %d pixels\n", image.m_width, image.m_height);
    text += Format("   Components: %d\n", image.m_components);
    return text + Format("   Bits/Comp: %d\n", image.m_bitsPerComponent);
}

QString DescribeColor(const CContentHit& hit, CosObj colorSpace)
{
    QString text;
    if (!IsNull(colorSpace)) {
        text += "   ColorSpace: "
                + Enclosed("", DescribeColorSpace(colorSpace, GetHitResources(hit, HIT_PAGE_FILL_CS)), "\n");
    }
    if (hit.m_inlineImage && (hit.m_imageAttrs.flags & IMAGE_IS_INDEXED))
        text += "   Uses Indexed ColorSpace";

    // An intent set on the inline image itself wins over the one in the graphics state.
    const bool hasOwnIntent = hit.m_inlineImage && hit.m_imageAttrs.intent != Atom::Invalid;
    return text
           + Enclosed("", RenderIntentLine(hasOwnIntent ? hit.m_imageAttrs.intent : hit.m_gstate.renderIntent), "\n");
}

} // namespace

QString BuildImageInfoText(const CContentHit& hit)
{
    if (hit.m_chain.empty())
        return "No Info Available on this Image";

    return WriteText([&](QString& text) {
        text += hit.m_kind == HIT_PAGE_IMAGE ? "Image: On Page :" : "Image: On Annot :";
        text += PagePiece(hit);
        CosObj colorSpace = GetHitColorSpaceObj(hit);
        // An inline image keeps its colour space under this short key. This has to come before the
        // CImageInstance is built, because its component count is taken from the colour space.
        if (IsNull(colorSpace))
            colorSpace = EntryOf(hit.m_chain.back(), "CS");
        const CImageInstance image(hit.m_chain.back(), colorSpace, hit.m_matrix);
        text += DescribePlacement(hit, image);
        text += DescribeSource(hit, image);
        text += DescribeColor(hit, colorSpace);
        if (!IsNull(hit.m_extGStateObj))
            text += "\nExtended Graphics State:\n   " + ExtGStateNameLine(hit);
        text += '\n';
        if (image.m_isMask)
            text += "   Is Mask: true\n";
        if (image.m_hasMask)
            text += "   Has Mask: true\n";
        if (image.m_hasSMask)
            text += "   Has SMask: true\n";
    });
}
