#pragma once

#include "plugin/platform/dialog.h"
#include "plugin/treewnd/search/search_query.h"

#include <memory>

class QAbstractButton;

namespace Ui {
class ObjectSearch;
}

struct FindOptions {
    SearchQuery Query() const { return {flags, limitDepth ? levels : 0, id, text}; }

    SearchFlags flags = SEARCH_UNIQUE_PARENTS | SEARCH_BY_ID | SEARCH_STREAMS | SEARCH_STRINGS | SEARCH_NAMES
                        | SEARCH_KEYS | SEARCH_PAGE_TREE | SEARCH_NAME_TREE | SEARCH_ACROFORM;
    std::int32_t id = -1;
    QString text;
    bool fromCurrentObject = false;
    bool limitDepth = false;
    int levels = 25;
};

/// Those of the last search in any tree window. They are not saved.
inline FindOptions g_lastFindOptions;

/// Asks what to search for, and where.
class CDlgFindObject : public CDialog {
    Q_OBJECT

public:
    explicit CDlgFindObject(QWidget* parent = nullptr);
    ~CDlgFindObject() override;

    FindOptions m_options; ///< In and out.

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    /// The buttons that are checked when their flag is set.
    std::vector<std::pair<QAbstractButton*, SearchFlag>> FlagButtons() const;
    void EnableControls();
    void FocusSearchValue();

    std::unique_ptr<Ui::ObjectSearch> m_ui;
};
