#include "plugin/editors/dlg_stream_advanced.h"

#include "plugin/editors/input_checks.h"
#include "plugin/platform/files.h"
#include "plugin/platform/frames.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "plugin/util/text.h"
#include "ui_advanced_stream.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

constexpr QColor kDarkBlue(0x00, 0x00, 0x8F);
constexpr QColor kLightBlue(0x9F, 0xBF, 0xFF);
constexpr int kMaxJpegColors = 10;

void ColorHeader(QLabel& header)
{
    QPalette palette = header.palette();
    const bool darkTheme = palette.window().color().lightness() < palette.windowText().color().lightness();
    palette.setColor(QPalette::WindowText, darkTheme ? kLightBlue : kDarkBlue);
    header.setPalette(palette);
}

/// Empty when the parameters tell the encoder all it needs.
QString DctComplaint(const std::vector<FILTERPARAMS>& params)
{
    QString invalid = "Invalid DCTDecode Filter Encode Parameters";
    for (const auto& [name, type, value] : params) {
        if (name == "Colors" && (value < 1 || value > kMaxJpegColors))
            return "Invalid Colors value in DCTDecode Filter Encode Parameters";
        if (name == "Columns" && value < 1)
            return "Invalid Columns value in DCTDecode Filter Encode Parameters";
        if (name == "Rows" && value < 1)
            return invalid;
    }
    const auto has = [&](const QString& name) {
        return std::ranges::count(params, name, &FILTERPARAMS::m_strName) > 0;
    };
    return has("Colors") && has("Columns") && has("Rows") ? QString() : invalid;
}

} // namespace

CDlgStreamAdvanced::CDlgStreamAdvanced(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::AdvancedStream>())
{
    m_ui->setupUi(this);
    ColorHeader(*m_ui->IDC_PARAMS_HEADER);
    m_ui->IDC_FILTER_COUNT->setMaximum(kMaxFilters);
    m_ui->IDC_FILTER_TABS->setExpanding(false);
    m_ui->IDC_FILTER->setCompleter(nullptr);
    for (const FilterDefaults& row : g_decodeParamDefaults)
        m_ui->IDC_FILTER->addItem(row.name);

    Connect(m_ui->IDC_SOURCE_LOCAL, &QRadioButton::toggled, this, &CDlgStreamAdvanced::UpdateControls);
    Connect(m_ui->IDC_BROWSE, &QPushButton::clicked, this, &CDlgStreamAdvanced::OnBrowse);
    Connect(m_ui->IDC_SOURCE_DECODED, &QCheckBox::clicked, this, &CDlgStreamAdvanced::OnSourceDecoded);
    Connect(m_ui->IDC_FILTER_COUNT, &QSpinBox::valueChanged, this, &CDlgStreamAdvanced::OnFilterCountChange);
    Connect(m_ui->IDC_DECODE_SET, &QRadioButton::toggled, this, &CDlgStreamAdvanced::ShowCurrentSlot);
    Connect(m_ui->IDC_FILTER_TABS, &QTabBar::currentChanged, this, &CDlgStreamAdvanced::ShowCurrentSlot);
    // A pick from the list, and the name typed into the box once the user is done with it.
    Connect(m_ui->IDC_FILTER, &QComboBox::activated, this, &CDlgStreamAdvanced::OnFilterNameEdit);
    Connect(m_ui->IDC_FILTER->lineEdit(), &QLineEdit::editingFinished, this, &CDlgStreamAdvanced::OnFilterNameEdit);
    // OK takes a name that a press on it left in the box; after a press that ended elsewhere, this does.
    Connect(m_ui->buttons->button(QDialogButtonBox::Ok), &QPushButton::released, this,
            &CDlgStreamAdvanced::OnFilterNameEdit, Qt::QueuedConnection);
    Connect(m_ui->IDC_ADD_PARAM, &QPushButton::clicked, m_ui->IDC_PARAMS, &FilterParamList::OnAddParam);
    Connect(m_ui->IDC_EDIT_PARAM, &QPushButton::clicked, m_ui->IDC_PARAMS, &FilterParamList::OnEditParam);
    Connect(m_ui->IDC_DELETE_PARAM, &QPushButton::clicked, m_ui->IDC_PARAMS, &FilterParamList::OnDeleteParam);
}

CDlgStreamAdvanced::~CDlgStreamAdvanced() = default;

void CDlgStreamAdvanced::OnInitDialog()
{
    if (m_pParams == nullptr) {
        AfxMessageBox("Null Stream Creation Parameters");
        EndDialog(IDCANCEL);
        return;
    }
    const STREAMPARAMS& params = *m_pParams;
    for (int i = 0; i < params.m_nFilters; ++i) {
        m_decode[i] = params.m_decode[i];
        m_encode[i] = params.m_bEncodeGiven ? params.m_encode[i] : SeedEncodeSlot(m_decode[i], params);
    }
    m_ui->IDC_PATH->setText(params.m_strPath);
    m_ui->IDC_SOURCE_DECODED->setChecked(params.m_bSourceDecoded);
    m_ui->IDC_TYPE->setText(params.m_strType);
    m_ui->IDC_SUBTYPE->setText(params.m_strSubtype);
    m_ui->IDC_FILTER_COUNT->setValue(params.m_nFilters);
    QRadioButton* const source =
        std::array{m_ui->IDC_SOURCE_LOCAL, m_ui->IDC_SOURCE_FILE, m_ui->IDC_SOURCE_EXTERNAL}[params.m_nSource];
    source->setChecked(true);
    source->setFocus();
    ShowCurrentSlot();
}

void CDlgStreamAdvanced::OnBrowse()
{
    if (const std::optional<QString> path = AskForFileToOpen({kAllFiles}))
        m_ui->IDC_PATH->setText(*path);
}

void CDlgStreamAdvanced::OnSourceDecoded()
{
    if (!m_ui->IDC_SOURCE_DECODED->isChecked())
        m_ui->IDC_DECODE_SET->setChecked(true);
    UpdateControls();
}

void CDlgStreamAdvanced::OnFilterCountChange()
{
    QTabBar& tabs = *m_ui->IDC_FILTER_TABS;
    while (tabs.count() > FilterCount())
        tabs.removeTab(tabs.count() - 1);
    while (tabs.count() < FilterCount())
        tabs.addTab(Format("Filter %d", tabs.count() + 1));
}

bool CDlgStreamAdvanced::OnFilterTypeChange(Filter filter)
{
    const FILTERSLOT seeded = SeedSlot(g_decodeParamDefaults, filter);
    FILTERSLOT& slot = m_decode[CurrentTab()];
    const bool hasParams = !slot.m_params.empty() || !slot.m_keptParams.empty();
    if (seeded.m_strFilter == slot.m_strParamsFilter) {
        SetFilterName(seeded.m_strFilter);
    } else if (!hasParams || AskToContinue(IDS_WARN_CHANGE_FILTERS)) {
        slot = seeded;
        m_encode[CurrentTab()] = SeedEncodeSlot(slot, *m_pParams);
    } else {
        return false;
    }
    return true;
}

void CDlgStreamAdvanced::OnFilterNameEdit()
{
    // A question asked while the button is held down would swallow its release, and so the click.
    const bool pressingOk = QApplication::focusWidget() == m_ui->buttons->button(QDialogButtonBox::Ok)
                            && QGuiApplication::mouseButtons() != Qt::NoButton;
    if (!pressingOk)
        TakeFilterName();
}

/// Takes the name in the box into the current slot, once: a name that the list holds as picking it would, any
/// other name with the slot's parameters as they are. Keys typed into the box change nothing before that.
bool CDlgStreamAdvanced::TakeFilterName()
{
    QComboBox& box = *m_ui->IDC_FILTER;
    const QString name = box.currentText();
    // The box tells of the focus that it loses to its own list, to the warning and to Cancel as of a name
    // taken; the pick from the list comes afterwards.
    const bool cancelling = QApplication::focusWidget() == m_ui->buttons->button(QDialogButtonBox::Cancel);
    if (m_bTakingName || cancelling || box.view()->isVisible() || !box.isEnabled() || FilterCount() == 0
        || name == ShownName(m_decode[CurrentTab()]))
        return true;

    const QScopedValueRollback taking(m_bTakingName, true);
    bool taken = true;
    if (const int index = box.findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive); index >= 0)
        taken = OnFilterTypeChange(static_cast<Filter>(index));
    else
        SetFilterName(name);
    ShowCurrentSlot();
    return taken;
}

QString CDlgStreamAdvanced::ShownName(const FILTERSLOT& slot) const
{
    return slot.m_nFilter == Filter::Unlisted ? slot.m_strFilter
                                              : m_ui->IDC_FILTER->itemText(static_cast<int>(slot.m_nFilter));
}

/// Enter in the filter box takes the name typed there, and leaves the dialog open to show what became of it.
void CDlgStreamAdvanced::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_ui->IDC_FILTER->isAncestorOf(focusWidget()))
        return;
    CDialog::keyPressEvent(event);
}

void CDlgStreamAdvanced::SetFilterName(const QString& name)
{
    m_decode[CurrentTab()].SetName(name);
    m_encode[CurrentTab()].SetName(name);
}

void CDlgStreamAdvanced::ShowCurrentSlot()
{
    FILTERSLOT& slot = (m_ui->IDC_DECODE_SET->isChecked() ? m_decode : m_encode)[CurrentTab()];
    m_ui->IDC_FILTER->setCurrentIndex(static_cast<int>(slot.m_nFilter));
    m_ui->IDC_FILTER->setEditText(ShownName(slot));
    m_ui->IDC_PARAMS->FillParamList(slot.m_params);
    UpdateControls();
}

void CDlgStreamAdvanced::UpdateControls()
{
    const bool hasFilters = FilterCount() > 0;
    const bool decodeSet = m_ui->IDC_DECODE_SET->isChecked();
    m_ui->IDC_PATH->setEnabled(ChosenSource() != SOURCE_LOCAL);
    m_ui->IDC_BROWSE->setEnabled(ChosenSource() != SOURCE_LOCAL);
    m_ui->IDC_FILTER_COUNT->setEnabled(decodeSet);
    m_ui->IDC_FILTER->setEnabled(decodeSet);
    m_ui->IDC_DECODE_SET->setEnabled(hasFilters);
    m_ui->IDC_ENCODE_SET->setEnabled(hasFilters && m_ui->IDC_SOURCE_DECODED->isChecked());
    m_ui->IDC_PARAMS_HEADER->setText(decodeSet ? "DECODE FILTER PARAMETERS" : "SOURCE DATA ENCODING PARAMETERS");
    for (QWidget* const control :
         std::initializer_list<QWidget*>{m_ui->IDC_FILTER_TABS, m_ui->IDC_FILTER_LABEL, m_ui->IDC_FILTER,
                                         m_ui->IDC_PARAMS_HEADER, m_ui->IDC_PARAMS})
        control->setVisible(hasFilters);
    for (QPushButton* const button : {m_ui->IDC_ADD_PARAM, m_ui->IDC_EDIT_PARAM, m_ui->IDC_DELETE_PARAM})
        button->setEnabled(hasFilters);
}

int CDlgStreamAdvanced::FilterCount() const
{
    return m_ui->IDC_FILTER_COUNT->value();
}

int CDlgStreamAdvanced::CurrentTab() const
{
    return std::max(m_ui->IDC_FILTER_TABS->currentIndex(), 0);
}

DataSource CDlgStreamAdvanced::ChosenSource() const
{
    if (m_ui->IDC_SOURCE_FILE->isChecked())
        return SOURCE_FILE;
    return m_ui->IDC_SOURCE_EXTERNAL->isChecked() ? SOURCE_EXTERNAL : SOURCE_LOCAL;
}

void CDlgStreamAdvanced::OnOK()
{
    if (!TakeFilterName() || !CheckSource() || !CheckNames() || !CheckEncodeParams())
        return;
    STREAMPARAMS& params = *m_pParams;
    params.m_nSource = ChosenSource();
    params.m_strPath = m_ui->IDC_PATH->text();
    params.m_bSourceDecoded = m_ui->IDC_SOURCE_DECODED->isChecked();
    params.m_strType = m_ui->IDC_TYPE->text();
    params.m_strSubtype = m_ui->IDC_SUBTYPE->text();
    params.m_nFilters = FilterCount();
    params.m_decode = m_decode;
    params.m_encode = m_encode;
    params.m_bEncodeGiven |= params.m_nFilters > 0;
    EndDialog(IDOK);
}

bool CDlgStreamAdvanced::CheckSource()
{
    const QFileInfo file(m_ui->IDC_PATH->text());
    if (ChosenSource() == SOURCE_LOCAL || (file.exists() && !file.isDir()))
        return true;
    Refuse(*m_ui->IDC_PATH, {"File Path must be valid"});
    return false;
}

bool CDlgStreamAdvanced::CheckNames()
{
    const auto checkEdit = [](QLineEdit* edit) { return CheckNameCharacters(*edit, edit->text()); };
    const auto checkSlot = [&](const FILTERSLOT& slot) {
        return CheckNameCharacters(*m_ui->IDC_FILTER, slot.m_strFilter);
    };
    return checkEdit(m_ui->IDC_TYPE) && checkEdit(m_ui->IDC_SUBTYPE)
           && std::ranges::all_of(std::span(m_decode).first(FilterCount()), checkSlot);
}

bool CDlgStreamAdvanced::CheckEncodeParams()
{
    if (ChosenSource() != SOURCE_LOCAL || !m_ui->IDC_SOURCE_DECODED->isChecked())
        return true;
    for (const FILTERSLOT& slot : std::span(m_encode).first(FilterCount())) {
        const QString complaint = slot.m_nFilter == Filter::DCT ? DctComplaint(slot.m_params) : QString();
        if (!complaint.isEmpty()) {
            AfxMessageBox(complaint);
            return false;
        }
    }
    return true;
}
