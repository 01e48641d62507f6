/*
 * Encodes raw samples as a JPEG through libjpeg. EncodeJpeg settles the picture's shape from the
 * parameters and insists that the data fits it exactly, because Compressor reads rows by offset
 * without checking. Run then does the whole compression and answers false on a libjpeg error,
 * after which Complaint gives the reason; Output holds the JPEG only after Run has answered true.
 */
#include "host/pdf/filters/encoders.h"

#include <jpeglib.h>

#include <csetjmp>

namespace host {
namespace {

constexpr int kQuality = 92;

struct Picture {
    std::string_view samples;
    int colors;
    int columns;
    int rows;
    bool transformColors;
};

/// One run of libjpeg, which reports an error by a jump.
class Compressor {
public:
    Compressor() = default;
    // libjpeg holds pointers to this object and its members, so it must stay where it is.
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    ~Compressor()
    {
        // m_info starts out zeroed, so this does nothing if Run never created the compressor.
        jpeg_destroy_compress(&m_info);
        std::free(m_output);
    }

    /// Nothing in here may have a destructor.
    bool Run(const Picture& picture)
    {
        // The error handler and client_data come before jpeg_create_compress, which can already
        // fail and keeps both when it clears the rest.
        m_info.err = jpeg_std_error(&m_errors);
        m_info.client_data = this;
        // libjpeg's own error_exit would end the process. This one must not return either, so it
        // jumps back into Run.
        m_errors.error_exit = [](j_common_ptr info) {
            std::longjmp(static_cast<Compressor*>(info->client_data)->m_failure, 1);
        };
        if (setjmp(m_failure) != 0)
            return false;

        jpeg_create_compress(&m_info);
        jpeg_mem_dest(&m_info, &m_output, &m_outputSize);
        Describe(picture);
        jpeg_start_compress(&m_info, TRUE);
        // jpeg_write_scanlines advances next_scanline, which moves the loop on.
        while (m_info.next_scanline < m_info.image_height) {
            const std::size_t offset = std::size_t{m_info.next_scanline} * picture.columns * picture.colors;
            auto* row = reinterpret_cast<JSAMPROW>(const_cast<char*>(&picture.samples[offset]));
            jpeg_write_scanlines(&m_info, &row, 1);
        }
        jpeg_finish_compress(&m_info);
        return true;
    }

    std::string Output() const { return {reinterpret_cast<const char*>(m_output), m_outputSize}; }

    QString Complaint()
    {
        std::array<char, JMSG_LENGTH_MAX> text{};
        m_errors.format_message(reinterpret_cast<j_common_ptr>(&m_info), text.data());
        return text.data();
    }

private:
    void Describe(const Picture& picture)
    {
        m_info.image_width = picture.columns;
        m_info.image_height = picture.rows;
        m_info.input_components = picture.colors;
        m_info.in_color_space = picture.colors == 1 ? JCS_GRAYSCALE : picture.colors == 3 ? JCS_RGB : JCS_CMYK;
        // The defaults depend on in_color_space, so that is set first. They also choose a colour
        // space for the file, so the choice below has to come after them.
        jpeg_set_defaults(&m_info);
        jpeg_set_quality(&m_info, kQuality, TRUE);

        const J_COLOR_SPACE transformed = picture.colors == 3 ? JCS_YCbCr : JCS_YCCK;
        jpeg_set_colorspace(&m_info,
                            picture.transformColors && picture.colors > 1 ? transformed : m_info.in_color_space);
    }

    jpeg_compress_struct m_info{};
    jpeg_error_mgr m_errors{};
    std::jmp_buf m_failure{};
    unsigned char* m_output = nullptr;
    unsigned long m_outputSize = 0;
};

} // namespace

std::string EncodeJpeg(std::string_view data, const FilterParameters& params)
{
    // The default of 0 is not an allowed value, so a missing Colors is refused. The same goes for
    // Columns and Rows, whose least value is 1.
    const int colors = params.OneOf("Colors", 0, {1, 3, 4});
    const Picture picture{data, colors, params.Integer("Columns", 0, 1, JPEG_MAX_DIMENSION),
                          params.Integer("Rows", 0, 1, JPEG_MAX_DIMENSION),
                          params.OneOf("ColorTransform", colors == 3 ? 1 : 0, {0, 1}) == 1};

    // The leading size_t keeps the product out of int, which a grey picture of 65500 by 65500
    // would already overflow.
    const std::size_t needed = std::size_t{1} * picture.colors * picture.columns * picture.rows;
    if (data.size() != needed) {
        throw params.Refusal(
            QString("Colors, Columns and Rows call for %1 bytes, but there are %2").arg(needed).arg(data.size()));
    }

    Compressor compressor;
    if (!compressor.Run(picture))
        throw params.Refusal(compressor.Complaint());
    return compressor.Output();
}

} // namespace host
