#pragma once

#include "hostapi/pd_model.h"

/// Keeps an operation that only looks at a document from leaving it marked as modified: when the bracket
/// closes, it clears the modified flags that were clear when it opened.
class ModifiedFlagsBracket {
public:
    explicit ModifiedFlagsBracket(DocRef doc);
    ~ModifiedFlagsBracket();
    ModifiedFlagsBracket(const ModifiedFlagsBracket&) = delete;
    ModifiedFlagsBracket& operator=(const ModifiedFlagsBracket&) = delete;

    /// The operation did change the document, so the flags stay.
    void KeepChanges() { m_wereClear = 0; }

private:
    DocRef m_doc;
    DocFlags m_wereClear;
};
