#pragma once

#include <cstdint>
#include <string>

namespace host {

/// Packs codes into bytes, the most significant bit first.
class BitWriter {
public:
    void Put(std::uint32_t code, int length)
    {
        m_pending = m_pending << length | code;
        for (m_pendingCount += length; m_pendingCount >= 8; m_pendingCount -= 8)
            m_bytes += static_cast<char>(m_pending >> (m_pendingCount - 8));
    }

    /// Adds zeros until a code of this length would end a byte.
    void Align(int lengthToCome = 0) { Put(0, (8 - (m_pendingCount + lengthToCome) % 8) % 8); }

    std::string Finish()
    {
        Align();
        return std::move(m_bytes);
    }

private:
    std::string m_bytes;
    std::uint64_t m_pending = 0;
    int m_pendingCount = 0;
};

} // namespace host
