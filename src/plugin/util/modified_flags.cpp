#include "plugin/util/modified_flags.h"

#include "plugin/platform/frames.h"

ModifiedFlagsBracket::ModifiedFlagsBracket(DocRef doc)
    : m_doc(doc), m_wereClear(~PDModel::FlagsOfDoc(doc) & (DOC_NEEDS_SAVE | DOC_IS_MODIFIED))
{
}

ModifiedFlagsBracket::~ModifiedFlagsBracket()
{
    Attempt([this] {
        if (const DocFlags setMeanwhile = PDModel::FlagsOfDoc(m_doc) & m_wereClear)
            PDModel::ClearDocFlags(m_doc, setMeanwhile);
    });
}
