#include "host/core/atoms.h"

#include "host/core/error.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace host {
namespace {

class AtomTable {
public:
    Atom Intern(std::string_view text)
    {
        if (const auto known = m_atoms.find(text); known != m_atoms.end())
            return known->second;

        if (NextAtom() == Atom::Invalid)
            m_texts.emplace_back();
        const Atom atom = NextAtom();
        m_atoms.emplace(m_texts.emplace_back(text), atom);
        return atom;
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
    Atom NextAtom() const { return static_cast<Atom>(m_texts.size()); }

    std::deque<std::string> m_texts{1}; // A deque, because the keys below point into it. The first is Atom::None's.
    std::unordered_map<std::string_view, Atom> m_atoms;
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

std::string_view AtomText(Atom atom)
{
    return Atoms().TextOf(atom);
}

} // namespace host
