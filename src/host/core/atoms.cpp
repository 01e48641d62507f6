#include "host/core/atoms.h"

#include "host/core/error.h"

#include <algorithm>
#include <array>
#include <deque>
#include <span>
#include <string>
#include <vector>

namespace host {
namespace {

/// Every name of every dictionary entry that is read goes through here, so a lookup reads a single slot: an open
/// table whose slots hold the hash, and the text too when it is short.
class AtomTable {
public:
    Atom Intern(std::string_view text) { return Intern(text, std::hash<std::string_view>{}(text)); }

    void InternAll(std::span<const std::string_view> texts, std::span<Atom> atoms)
    {
        // A lookup mostly waits for its slot to come from memory, so the slots of the next few are fetched meanwhile.
        constexpr std::size_t kAhead = 8;
        std::vector<std::size_t> hashes(texts.size());
        std::ranges::transform(texts, hashes.begin(), std::hash<std::string_view>{});
        for (std::size_t index = 0; index < texts.size(); ++index) {
            if (index + kAhead < texts.size())
                __builtin_prefetch(&m_slots[hashes[index + kAhead] & (m_slots.size() - 1)]);
            atoms[index] = Intern(texts[index], hashes[index]);
        }
    }

    std::string_view TextOf(Atom atom) const
    {
        if (atom == Atom::Invalid)
            return m_texts.front();
        if (atom >= NextAtom())
            throw ErrorOfCode(ErrorCode::BadParameter);
        return m_texts[static_cast<std::size_t>(atom)];
    }

private:
    static constexpr std::size_t kInlineLength = 16;
    static constexpr std::size_t kMaxLoad = 2; ///< The table is at most half full.
    static constexpr std::size_t kFirstSlots = 1024;

    struct Slot {
        std::size_t hash = 0;
        Atom atom = Atom::None; ///< None while the slot is free.
        std::uint32_t length = 0;
        std::array<char, kInlineLength> text{}; ///< The start of the text.
    };

    Atom Intern(std::string_view text, std::size_t hash)
    {
        Slot& slot = SlotFor(text, hash);
        if (slot.atom != Atom::None)
            return slot.atom;

        if (NextAtom() == Atom::Invalid)
            m_texts.emplace_back();
        const Atom atom = NextAtom();
        m_texts.emplace_back(text);
        Fill(slot, hash, atom);
        if (++m_used * kMaxLoad > m_slots.size())
            Grow();
        return atom;
    }

    Atom NextAtom() const { return static_cast<Atom>(m_texts.size()); }

    bool Holds(const Slot& slot, std::string_view text, std::size_t hash) const
    {
        if (slot.hash != hash || slot.length != text.size())
            return false;
        return text.size() <= kInlineLength ? std::equal(text.begin(), text.end(), slot.text.begin())
                                            : TextOf(slot.atom) == text;
    }

    /// The slot that holds the text, or else the free one where it belongs.
    Slot& SlotFor(std::string_view text, std::size_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
            Slot& slot = m_slots[index];
            if (slot.atom == Atom::None || Holds(slot, text, hash))
                return slot;
        }
    }

    void Fill(Slot& slot, std::size_t hash, Atom atom) const
    {
        const std::string_view text = TextOf(atom);
        slot.hash = hash;
        slot.atom = atom;
        slot.length = static_cast<std::uint32_t>(text.size());
        std::copy_n(text.begin(), std::min(text.size(), kInlineLength), slot.text.begin());
    }

    void Grow()
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(m_slots.size() * 2));
        for (const Slot& slot : old) {
            if (slot.atom != Atom::None)
                SlotFor(TextOf(slot.atom), slot.hash) = slot;
        }
    }

    std::deque<std::string> m_texts{1}; // The first is Atom::None's.
    std::vector<Slot> m_slots = std::vector<Slot>(kFirstSlots);
    std::size_t m_used = 0;
};

AtomTable& Atoms()
{
    static AtomTable atoms;
    return atoms;
}

} // namespace

Atom AtomFromString(std::string_view text)
{
    return Atoms().Intern(text);
}

void AtomsFromStrings(std::span<const std::string_view> texts, std::span<Atom> atoms)
{
    Atoms().InternAll(texts, atoms);
}

std::string_view AtomText(Atom atom)
{
    return Atoms().TextOf(atom);
}

} // namespace host
