/*
 * Encodes one-bit rows as CCITT fax data. EncodeCcitt checks that the data is whole rows, feeds
 * them in order to one FaxEncoder and takes the result from Finish, after which the encoder is
 * spent. A row becomes a list of colour changes, which is coded either as run lengths or as
 * differences from the row above; K decides which. The encoder therefore carries the last row's
 * changes and any unfinished byte from one row to the next.
 */
#include "host/pdf/filters/bit_writer.h"
#include "host/pdf/filters/ccitt_codes.h"
#include "host/pdf/filters/encoders.h"

namespace host {
namespace {

using namespace ccitt;

constexpr int kStandardColumns = 1728;
constexpr int kMakeUpStep = 64;
constexpr int kMaxMakeUpSteps = kWhiteMakeUps.size() + kLongMakeUps.size();
constexpr int kMaxVerticalShift = 3;

/// The columns at which a row changes colour, starting from white: even entries begin a black run. The
/// row's width follows three times, so that one can always look two changes ahead.
using Changes = std::vector<int>;

class FaxEncoder {
public:
    explicit FaxEncoder(const FilterParameters& params)
        : m_k(params.Integer("K", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())),
          m_columns(params.Integer("Columns", kStandardColumns, 1, kMaxColumns)),
          m_endOfLine(params.Boolean("EndOfLine", false)), m_byteAlign(params.Boolean("EncodedByteAlign", false)),
          m_endOfBlock(params.Boolean("EndOfBlock", true)), m_blackIs1(params.Boolean("BlackIs1", false)),
          m_reference(3, m_columns)
    {
        if (m_k < 0 && m_endOfLine)
            throw params.Refusal("EndOfLine does not go with a negative K");
    }

    std::size_t RowBytes() const { return (m_columns + 7) / 8; }

    void AddRow(std::string_view row)
    {
        // K of 0 codes every row by runs, a negative K none. With K of 4, rows 0, 4, 8 and so on
        // go by runs. Testing for 0 first keeps it out of the modulo.
        const bool oneDimensional = m_k == 0 || (m_k > 0 && m_rowCount++ % m_k == 0);
        BeginLine(m_endOfLine, oneDimensional);
        Changes changes = ChangesOf(row);
        if (oneDimensional)
            PutRuns(changes);
        else
            PutDifferences(changes);
        // Needed after a row of runs as well, since the next row may be coded against it.
        m_reference = std::move(changes);
    }

    std::string Finish()
    {
        if (m_endOfBlock) {
            if (m_byteAlign)
                m_writer.Align(m_endOfLine ? kEndOfLine.length : 0);
            // Padding comes once, before the first end-of-line code; the others in the end block
            // follow without any.
            m_byteAlign = false;
            for (int count = m_k < 0 ? 2 : 6; count > 0; --count)
                BeginLine(true, true);
        }
        return m_writer.Finish();
    }

private:
    void Put(Code code) { m_writer.Put(code.bits, code.length); }

    void BeginLine(bool withEndOfLine, bool oneDimensional)
    {
        // Zeros go in front so that the end-of-line code ends a byte: from a byte boundary, 4
        // zeros and its 12 bits fill two bytes.
        if (m_byteAlign)
            m_writer.Align(withEndOfLine ? kEndOfLine.length : 0);
        if (withEndOfLine)
            Put(kEndOfLine);
        if (m_k > 0)
            m_writer.Put(oneDimensional ? 1 : 0, 1);
    }

    Changes ChangesOf(std::string_view row) const
    {
        Changes changes;
        for (int column = 0; column < m_columns; ++column) {
            const bool isSet = (row[column / 8] & 0x80 >> column % 8) != 0;
            // An odd number of changes so far means a black run, so a column is stored only where
            // its colour differs from the current run. Eight columns with the first three black
            // give 0, 3, 8, 8, 8.
            if ((isSet == m_blackIs1) != (changes.size() % 2 == 1))
                changes.push_back(column);
        }
        changes.insert(changes.end(), 3, m_columns);
        return changes;
    }

    // Make-up codes take off multiples of 64, and a terminating code closes the run even when
    // nothing is left: 100 becomes 64 and 36, and 64 becomes 64 and 0.
    void PutRun(int length, bool black)
    {
        while (length >= kMakeUpStep) {
            const std::size_t steps = std::min(length / kMakeUpStep, kMaxMakeUpSteps);
            const auto& makeUps = black ? kBlackMakeUps : kWhiteMakeUps;
            Put(steps <= makeUps.size() ? makeUps[steps - 1] : kLongMakeUps[steps - 1 - makeUps.size()]);
            length -= static_cast<int>(steps) * kMakeUpStep;
        }
        Put((black ? kBlackRuns : kWhiteRuns)[length]);
    }

    void PutRuns(const Changes& changes)
    {
        // Runs alternate from white, so a row that starts black opens with a white run of length
        // 0.
        for (int index = 0, column = 0; column < m_columns; column = changes[index++])
            PutRun(changes[index] - column, index % 2 == 1);
    }

    /// The names are the standard's: a0 is where coding stands, a1 and a2 are the row's next changes, and b1
    /// and b2 are those above it, b1 changing to the same colour as a1.
    void PutDifferences(const Changes& changes)
    {
        std::size_t next = 0;
        // Starting at -1 rather than 0 lets a change in column 0 of the row above be found as b1.
        for (int a0 = -1; a0 < m_columns;) {
            const bool black = next % 2 == 1;
            const int a1 = changes[next];
            std::size_t above = std::ranges::upper_bound(m_reference, a0) - m_reference.begin();
            // Equal parity means equal colour in both lists. This step may pass the first of the
            // closing widths and b2 lies one further, which is why there are three.
            above += (above + next) % 2;
            const int b1 = m_reference[above];
            const int b2 = m_reference[above + 1];

            if (b2 < a1) {
                Put(kPassMode);
                // The current run goes on past b2, so its colour, and with it next, stays the
                // same.
                a0 = b2;
            } else if (std::abs(a1 - b1) <= kMaxVerticalShift) {
                Put(kVerticalModes[a1 - b1 + kMaxVerticalShift]);
                a0 = a1;
                ++next;
            } else {
                const int a2 = changes[next + 1];
                Put(kHorizontalMode);
                PutRun(a1 - std::max(a0, 0), black);
                PutRun(a2 - a1, !black);
                a0 = a2;
                next += 2;
            }
        }
    }

    int m_k;
    int m_columns;
    bool m_endOfLine;
    bool m_byteAlign;
    bool m_endOfBlock;
    bool m_blackIs1;
    // Its initialiser reads m_columns, which must stay declared before it. Three widths and no
    // changes stand for the white row above the first.
    Changes m_reference;
    std::int64_t m_rowCount = 0;
    BitWriter m_writer;
};

} // namespace

std::string EncodeCcitt(std::string_view data, const FilterParameters& params)
{
    FaxEncoder encoder(params);
    const std::size_t rowCount = params.CountRows(data, encoder.RowBytes());
    const std::size_t statedRows = params.Integer("Rows", 0, 0, std::numeric_limits<int>::max());
    if (statedRows != 0 && statedRows != rowCount)
        throw params.Refusal(QString("Rows is %1, but the data has %2").arg(statedRows).arg(rowCount));

    for (std::size_t row = 0; row < rowCount; ++row)
        encoder.AddRow(data.substr(row * encoder.RowBytes(), encoder.RowBytes()));
    return encoder.Finish();
}

} // namespace host
