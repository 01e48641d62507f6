/*
 * Drives the advanced stream dialog as a user does, then checks what reaches the PDF by saving it
 * and reading it back, often with qpdf or poppler. A test queues a handler for each dialog or
 * message before the press that opens it, since the handler runs while that dialog is up. Some
 * tests add a stream through the create dialog; others read a STREAMPARAMS record from a stream in
 * the file, let the dialog change it in place, and build a new stream from it. The streams hang on
 * entries of the subject dictionary. Expected dictionaries are written as the saved file shows
 * them, with keys in alphabetical order.
 */
#include "editing_test.h"
#include "plugin/editors/dlg_edit_int_bool.h"
#include "plugin/editors/dlg_stream_advanced.h"
#include "plugin/model/builders.h"
#include "plugin/util/cos_access.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

namespace {

QTreeWidget& ListOf(QDialog& dialog)
{
    return Find<QTreeWidget>(dialog, "IDC_PARAMS");
}

// Joins the first and third columns of each row, as in "K=-1 Columns=8". The order is that of the
// list, which differs from the sorted order in a saved dictionary.
QString ParamsOf(QDialog& dialog)
{
    QStringList rows;
    for (QTreeWidgetItemIterator row(&ListOf(dialog)); *row != nullptr; ++row)
        rows += (*row)->text(0) + '=' + (*row)->text(2);
    return rows.join(' ');
}

// Rows count from 0 and shift after a deletion, so a test must use the numbers of the list as it
// then stands.
void SelectParam(QDialog& dialog, int row)
{
    ListOf(dialog).setCurrentItem(ListOf(dialog).topLevelItem(row));
}

void ChooseFilter(QDialog& dialog, int tab, const QString& name)
{
    // The tab goes first, because the filter box shows and changes the slot of the current tab.
    // The other way round, the name would land in the slot shown before.
    Find<QTabBar>(dialog, "IDC_FILTER_TABS").setCurrentIndex(tab);
    Choose(dialog, "IDC_FILTER", name);
}

/// Types over the filter box of the active dialog, as a user does; the name is not taken yet.
QLineEdit& TypeFilterName(QDialog& dialog, const QString& name)
{
    auto& combo = Find<QComboBox>(dialog, "IDC_FILTER");
    // A widget gets the real focus only in an active window. Without this, leaving the box later
    // would raise no focus change, and nothing would take the name.
    QApplication::setActiveWindow(&dialog);
    combo.setFocus();
    // The selection makes the first key replace the old name instead of adding to it.
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), name);
    return *combo.lineEdit();
}

class StreamProperties : public EditingTest {
protected:
    /// Adds a stream through the create dialog, and answers its number. The step works in the advanced dialog.
    int AddStream(const QString& key, const QByteArray& data, const std::function<void(QDialog&)>& step)
    {
        Add(key, "stream", [&](QDialog& create) {
            Press(create, "IDC_HEXADECIMAL");
            // The data may hold any byte, as deflated data does, so it is typed as hexadecimal, in
            // the mode that the press before turned on.
            SetText(create, "IDC_DATA", data.toHex());
            dialogs.Expect<CDlgStreamAdvanced>([&](QDialog& dialog) {
                step(dialog);
                PressOk(dialog);
            });
            Press(create, "IDC_ADVANCED");
        });
        return Cos::ObjectNumber(EntryOf(Object(subject), key.toStdString()));
    }

    STREAMPARAMS ReadStream(const QByteArray& entries)
    {
        // The stream must be in the file before Open builds the document, and /Old makes it
        // reachable from the subject.
        const int stream = pdf.AddStream(entries, "");
        Open("<< /Old " + Ref(stream) + " >>");
        return GetStreamParams(Object(stream)).value();
    }

    // The dialog works on the caller's record through a pointer, so the changes are in params once
    // this returns. The step must leave the dialog open and in a state that OK accepts, because OK
    // is pressed after it.
    void EditProperties(STREAMPARAMS& params, const std::function<void(QDialog&)>& step)
    {
        dialogs.Expect([&](QDialog& dialog) {
            step(dialog);
            PressOk(dialog);
        });
        CDlgStreamAdvanced dialog;
        dialog.m_pParams = &params;
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }

    /// Of the stream that the record makes when its data, none, is taken as encoded.
    QByteArray SavedDictOf(STREAMPARAMS params)
    {
        // The record came in by value, so this flag changes only the copy, and a test can go on
        // editing its own record.
        params.m_bSourceDecoded = false;
        const CosObj stream = CreateStreamObject(PDModel::CosDocOf(doc), params).value();
        // The key is the same on each call, so a test may call this again and again for changed
        // records.
        PutEntry(Object(subject), "New", stream);
        return SavedDict(Cos::ObjectNumber(stream));
    }

    // The dictionary is the last line of the answer. The document is saved anew on each call, so
    // the text shows the latest changes.
    QByteArray SavedDict(int stream) { return QpdfObject(Save(), stream).split('\n').last(); }
};

// Both streams get data that is encoded already, so the dialog has only to describe it. If the
// names, their order or the seeded parameters were wrong, qpdf would not get "data" back.
TEST_F(StreamProperties, SeededFiltersMakeStreamsThatOthersDecode)
{
    Open("<< >>");
    const int single = AddStream("A", Deflate("data"), [](QDialog& dialog) {
        Press(dialog, "IDC_SOURCE_DECODED");
        SetText(dialog, "IDC_TYPE", "Metadata");
        SetText(dialog, "IDC_SUBTYPE", "XML");
        SetText(dialog, "IDC_FILTER_COUNT", "1");
        ChooseFilter(dialog, 0, "FlateDecode");
    });
    // The bytes are deflated first and turned into hexadecimal after, with '>' as the end mark. A
    // reader undoes this in reverse, so ASCIIHexDecode has to be the first filter.
    const int chained = AddStream("B", Deflate("data").toHex() + '>', [](QDialog& dialog) {
        Press(dialog, "IDC_SOURCE_DECODED");
        // Of the four slots, the second stays without a filter and must leave no gap: the saved
        // array holds only the first and third.
        SetText(dialog, "IDC_FILTER_COUNT", "4");
        ChooseFilter(dialog, 0, "ASCIIHexDecode");
        ChooseFilter(dialog, 2, "FlateDecode");
        ChooseFilter(dialog, 3, "JPXDecode");
        // Lowering the count drops the last slot with its JPXDecode, and the box then shows the
        // slot of the third tab.
        SetText(dialog, "IDC_FILTER_COUNT", "3");
        EXPECT_EQ(TextOf(dialog, "IDC_FILTER"), "FlateDecode");
    });

    // A single filter is written as a plain name, not an array. The length is left open, as it
    // depends on how the data was packed.
    EXPECT_THAT(SavedDict(single).toStdString(),
                testing::MatchesRegex(".* /Filter /FlateDecode /Length [0-9]+ /Subtype /XML /Type /Metadata >>"));
    // The two arrays run in parallel: null stands for ASCIIHexDecode, which has no parameters, so
    // that the dictionary lines up with FlateDecode.
    EXPECT_THAT(SavedDict(chained).toStdString(),
                testing::StartsWith("<< /DecodeParms [ null << /BitsPerComponent 8 /Colors 1 /Columns 1 /EarlyChange 1 "
                                    "/Predictor 1 >> ] /Filter [ /ASCIIHexDecode /FlateDecode ]"));
    EXPECT_EQ(QpdfDecodedStream(Save(), single), "data");
    EXPECT_EQ(QpdfDecodedStream(Save(), chained), "data");
}

// Here the samples go in decoded and the plugin encodes them itself, with nothing but the seeded
// parameters. Poppler then decodes the result, so an encoder that disagreed with its own
// /DecodeParms would show up as a different picture.
TEST_F(StreamProperties, SeededFaxParametersMakeAnImageThatPopplerDecodes)
{
    // Rows of the seeded width, with runs of several lengths in both colours.
    QImage fax(1728, 6, QImage::Format_Mono);
    // Index 0 is black and 1 is white, as in one-bit DeviceGray. With the colours swapped, the
    // comparison at the end would fail.
    fax.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < fax.height(); ++y) {
        // Row y has runs of y * 30 + 3 pixels, shifted by y * 7. Row 0 changes colour every 3
        // pixels; row 1 has runs of 33, the first cut to 26 by the shift of 7.
        for (int x = 0; x < fax.width(); ++x)
            fax.setPixel(x, y, (x + y * 7) / (y * 30 + 3) % 2);
    }
    QByteArray samples;
    // Only the bytes with pixels are copied, 1728 / 8 = 216 a row, because QImage may pad its scan
    // lines. Six rows make 1296 bytes.
    for (int y = 0; y < fax.height(); ++y)
        samples.append(reinterpret_cast<const char*>(fax.constScanLine(y)), fax.width() / 8);

    // The page takes the subject as its /XObject dictionary, so the entry /Im that is added later
    // becomes the image the page draws.
    pdf.AddPage("q 1728 0 0 6 0 0 cm /Im Do Q", "/Resources << /XObject " + Ref(subject) + " >>");
    Open("<< >>");
    const int image = AddStream("Im", samples, [](QDialog& dialog) {
        SetText(dialog, "IDC_TYPE", "XObject");
        SetText(dialog, "IDC_SUBTYPE", "Image");
        SetText(dialog, "IDC_FILTER_COUNT", "1");
        ChooseFilter(dialog, 0, "CCITTFaxDecode");
        EXPECT_EQ(ParamsOf(dialog), "K=0 EndOfLine=FALSE EncodedByteAlign=FALSE Columns=1728 Rows=0");
    });
    const CosDoc cosDoc = PDModel::CosDocOf(doc);
    // The dialog sets only the type and subtype. A decoder also needs the size, depth and colour
    // space, and as /Rows is 0, the height is given here alone.
    const CosObj attributes = DictOf(Object(image));
    for (const auto& [key, value] : {std::pair{"Width", 1728}, {"Height", 6}, {"BitsPerComponent", 1}})
        PutEntry(attributes, key, Cos::NewInteger(cosDoc, Placement::Direct, value));
    PutEntry(attributes, "ColorSpace", NewDirectName(cosDoc, "DeviceGray"));

    const QString saved = Save();
    EXPECT_THAT(
        SavedDict(image).toStdString(),
        testing::StartsWith("<< /BitsPerComponent 1 /ColorSpace /DeviceGray /DecodeParms << /Columns 1728 "
                            "/EncodedByteAlign false /EndOfLine false /K 0 /Rows 0 >> /Filter /CCITTFaxDecode"));
    // The tool adds a number and the suffix to the name it is given, hence fax-000.png below. It
    // must also have nothing to complain about.
    EXPECT_EQ(RunTool("pdfimages", {"-png", saved, bench.TempPath("fax")}).errors, "");
    const QImage decoded(bench.TempPath("fax-000.png"));
    // Both go to one format first, so that the colours are compared and not the palette or the
    // depth.
    EXPECT_TRUE(decoded.convertToFormat(QImage::Format_RGB32) == fax.convertToFormat(QImage::Format_RGB32));
}

TEST_F(StreamProperties, DataComesFromAFileOrStaysInIt)
{
    // The path is over 300 characters long and partly Cyrillic, yet legal: each of its two names
    // takes 200 bytes in UTF-8, within the usual limit of 255.
    const QString folder = bench.TempPath(QString(100, u'Ж'));
    const QString path = folder + '/' + QString(200, 'a');
    ASSERT_TRUE(QDir().mkpath(folder));
    // These digits are "data" in hexadecimal: 64 is d, 61 is a, 74 is t.
    WriteWholeFile(path, "64617461>");
    const auto from = [&](const QString& source) {
        // The source is copied because the step runs after the call that made it, when the
        // argument is gone. The folder and path live as long as the test, so references do.
        return [&, source](QDialog& dialog) {
            Press(dialog, source);
            // A folder exists but is no file, so OK must refuse it. Browsing then replaces it with
            // the real path.
            ExpectRefusal(dialog, "IDC_PATH", folder, "File Path must be valid");
            dialogs.ExpectFile(path);
            Press(dialog, "IDC_BROWSE");
            Press(dialog, "IDC_SOURCE_DECODED");
            SetText(dialog, "IDC_FILTER_COUNT", "1");
            ChooseFilter(dialog, 0, "ASCIIHexDecode");
        };
    };
    Open("<< >>");
    const int loaded = AddStream("Loaded", "unused", from("IDC_SOURCE_FILE"));
    const int external = AddStream("External", "unused", from("IDC_SOURCE_EXTERNAL"));

    EXPECT_EQ(QpdfDecodedStream(Save(), loaded), "data");
    // Data that stays outside has its filter under /FFilter, and the stream itself is empty. The
    // text typed in the create dialog is used in neither case.
    EXPECT_TRUE(SavedDict(external).endsWith("/FFilter /ASCIIHexDecode /Length 0 >>"));
    const STREAMPARAMS params = GetStreamParams(Object(external)).value();
    EXPECT_EQ(params.m_nSource, SOURCE_EXTERNAL);
    EXPECT_EQ(params.m_strPath, path);
    EXPECT_FALSE(params.m_bSourceDecoded);
    EXPECT_EQ(params.m_decode[0].m_nFilter, Filter::ASCIIHex);
}

TEST_F(StreamProperties, AFailureIsNamedAndChangesNothing)
{
    // The file names seven filters. Reading stops the count at the limit, but the record must
    // still be refused later, or a filter would be lost without a word.
    STREAMPARAMS tooMany = ReadStream("/Filter [ /AHx /AHx /AHx /AHx /AHx /AHx /AHx ]");
    EXPECT_EQ(tooMany.m_nFilters, kMaxFilters);
    STREAMPARAMS unknown{.m_nFilters = 1};
    unknown.m_decode[0].SetName("Bogus");
    const std::pair<STREAMPARAMS, QString> cases[] = {
        {tooMany, "more than six filters"},
        {unknown, "Bogus"},
        {{.m_nSource = SOURCE_FILE, .m_strPath = bench.TempPath("missing.bin")}, "missing.bin"},
    };
    // Each message must name its cause, and no stream may come of it.
    for (const auto& [params, message] : cases) {
        dialogs.ExpectMessage(message);
        EXPECT_FALSE(CreateStreamObject(PDModel::CosDocOf(doc), params));
    }
    EXPECT_FALSE(IsModified());
}

// Crypt's /Name and JBIG2's /JBIG2Globals are neither integers nor booleans, so the dialog does
// not list them. They have to survive an edit all the same, the shared object as a reference, and
// the small number in /Matrix without losing digits.
TEST_F(StreamProperties, ARebuildKeepsReferencesAndTheParametersThatCannotBeEdited)
{
    const QByteArray shared = Ref(pdf.Add("<< >>"));
    const QByteArray parms = "/DecodeParms [ << /Name /Identity >> << /B true /I -1 /JBIG2Globals " + shared + " >> ] ";
    const QByteArray others = "/Matrix [ 0.0001234 ] /Resources << /Font << /F " + shared + " >> >>";
    // Sorting puts /Length before the other entries. /DL is missing on purpose: it belonged to the
    // old data and is not carried over.
    const QByteArray rest = "/Length 0 " + others + " >>";
    STREAMPARAMS params = ReadStream("/DL 9 /Filter [ /Crypt /JBIG2Decode ] " + parms + others);
    // With the old stream gone, whatever the new one needs must come from the record.
    Cos::Destroy(EntryOf(Object(subject), "Old"));

    EditProperties(params, [](QDialog& dialog) {
        // Taking the name the slot already has must not ask or delete anything. No warning is
        // queued here, and the parameters are still listed at the end.
        ChooseFilter(dialog, 1, "JBIG2Decode");
        for (const QString name : {"JBIG2Decod", "JBIG2Decode"})
            QTest::keyClick(&TypeFilterName(dialog, name), Qt::Key_Return);
        EXPECT_EQ(ParamsOf(dialog), "B=TRUE I=-1");
    });
    EXPECT_EQ(SavedDictOf(params), "<< " + parms + "/Filter [ /Crypt /JBIG2Decode ] " + rest);

    EditProperties(params, [&](QDialog& dialog) {
        ExpectWarning("Changing filters will delete", "YES");
        ChooseFilter(dialog, 0, "None");
        // NO applies to this slot alone: the first one was cleared by the YES before.
        ExpectWarning("Changing filters will delete", "NO");
        ChooseFilter(dialog, 1, "FlateDecode");
        EXPECT_EQ(TextOf(dialog, "IDC_FILTER"), "JBIG2Decode");
        ExpectRefusal(dialog, "IDC_FILTER", "Ж", "Name cannot contain the character");
        // A name of the user's own raises no question and keeps the listed parameters; only
        // /JBIG2Globals goes.
        SetText(dialog, "IDC_FILTER", "Mine");
    });
    // One filter is left, but /Filter was read as an array and stays one, and so does
    // /DecodeParms.
    EXPECT_EQ(SavedDictOf(params), "<< /DecodeParms [ << /B true /I -1 >> ] /Filter [ /Mine ] " + rest);
}

/// The name typed over a slot with parameters is taken once, by Enter, by leaving the box or by a pick from the
/// list: only then is the user asked, and NO leaves the slot and its parameters as they were.
TEST_F(StreamProperties, ATypedFilterNameIsTakenOnceAndNoKeepsTheSlot)
{
    enum class Taken { Enter, FocusOut, Pick };
    const STREAMPARAMS read = ReadStream("/Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 8 >>");
    const QByteArray flate = "<< /DecodeParms << /BitsPerComponent 8 /Colors 1 /Columns 1 /EarlyChange 1 "
                             "/Predictor 1 >> /Filter /FlateDecode /Length 0 >>";
    const QByteArray fax = "<< /DecodeParms << /Columns 8 /K -1 >> /Filter /CCITTFaxDecode /Length 0 >>";
    for (const Taken taken : {Taken::Enter, Taken::FocusOut, Taken::Pick}) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(testing::Message() << "taken " << static_cast<int>(taken) << ", YES " << yes);
            // Each round starts from a fresh copy, since the dialog changes the record in place.
            STREAMPARAMS params = read;
            EditProperties(params, [&](QDialog& dialog) {
                QLineEdit& edit = TypeFilterName(dialog, taken == Taken::Pick ? "Fla" : "FlateDecode");
                // Typing alone has changed nothing yet: the old parameters are still there.
                EXPECT_EQ(ParamsOf(dialog), "K=-1 Columns=8");

                // Only one question is queued for each round. The box loses the focus when the
                // question comes up, and that must not count as taking the name a second time.
                dialogs.Expect<CDlgMsgWithChk>([&](QDialog& box) {
                    QApplication::setActiveWindow(&box); // It takes the focus from the filter box.
                    PressLabel(box, yes ? "YES" : "NO");
                });
                switch (taken) {
                case Taken::Enter: QTest::keyClick(&edit, Qt::Key_Return); break;
                case Taken::FocusOut: QTest::keyClick(&edit, Qt::Key_Tab); break;
                case Taken::Pick:
                    // Alt and Down open the list, which then takes the keys itself. Two steps up
                    // lead to FlateDecode, so this depends on the order of the list.
                    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
                    for (const auto key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Return})
                        QTest::keyClick(Find<QComboBox>(dialog, "IDC_FILTER").view(), key);
                    break;
                }
                // Enter in the box must take the name without also pressing the default button.
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(TextOf(dialog, "IDC_FILTER"), yes ? "FlateDecode" : "CCITTFaxDecode");
                EXPECT_EQ(ParamsOf(dialog),
                          yes ? "Predictor=1 Colors=1 BitsPerComponent=8 Columns=1 EarlyChange=1" : "K=-1 Columns=8");
            });
            // The encoding slot follows the decoding slot: after YES both have the new filter,
            // after NO the old one.
            EXPECT_EQ(params.m_encode[0].m_strFilter, yes ? "FlateDecode" : "CCITTFaxDecode");
            EXPECT_EQ(SavedDictOf(params), yes ? flate : fax);
        }
    }
}

/// A click on OK after a name typed over a slot with parameters asks once. YES takes the name and ends the dialog
/// as OK does; NO puts the box back and leaves the dialog open. A press on OK that ends elsewhere is no click, and
/// only takes the name.
TEST_F(StreamProperties, OkAfterATypedFilterNameAsksOnceAndYesEndsTheDialog)
{
    const STREAMPARAMS read = ReadStream("/Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 8 >>");
    for (const bool onOk : {true, false}) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(testing::Message() << "released on OK " << onOk << ", YES " << yes);
            STREAMPARAMS params = read;
            dialogs.Expect([&](QDialog& dialog) {
                TypeFilterName(dialog, "FlateDecode");
                // The events go to the window rather than to the button, so that Qt moves the
                // focus and tracks the pressed button as it does for a real mouse.
                QWindow& window = *dialog.windowHandle();
                QPushButton& ok = *Find<QDialogButtonBox>(dialog).button(QDialogButtonBox::Ok);
                const QPoint pressed = ok.mapTo(&dialog, ok.rect().center());
                // Once the question is up, the user lets go of the button wherever the pointer is.
                const auto letGo = [&] {
                    // This is called both from the question and after the press. The check lets
                    // only the first call release the button.
                    if (QGuiApplication::mouseButtons() != Qt::NoButton)
                        QTest::mouseRelease(&window, Qt::LeftButton, {}, onOk ? pressed : QPoint(1, 1));
                };
                dialogs.Expect<CDlgMsgWithChk>([&](QDialog& box) {
                    letGo();
                    QApplication::setActiveWindow(&box);
                    PressLabel(box, yes ? "YES" : "NO");
                });
                // The press takes the focus from the filter box, so the question can come up while
                // the button is still down.
                QTest::mousePress(&window, Qt::LeftButton, {}, pressed);
                letGo();
                QCoreApplication::processEvents();
                // In this one case the click has already ended the dialog, and a further OK would
                // have nothing to press. The other three leave it open.
                if (onOk && yes)
                    return;
                ASSERT_TRUE(dialog.isVisible());
                EXPECT_EQ(TextOf(dialog, "IDC_FILTER"), yes ? "FlateDecode" : "CCITTFaxDecode");
                EXPECT_EQ(ParamsOf(dialog).count('='), yes ? 5 : 2);
                PressOk(dialog);
            });
            // EditProperties does not fit here, because it presses OK after each step.
            CDlgStreamAdvanced dialog;
            dialog.m_pParams = &params;
            EXPECT_EQ(dialog.DoModal(), IDOK);
            EXPECT_EQ(params.m_decode[0].m_strFilter, yes ? "FlateDecode" : "CCITTFaxDecode");
            EXPECT_EQ(params.m_decode[0].m_params.size(), yes ? 5U : 2U);
        }
    }
}

/// Clicking another tab leaves the box too, and the name goes to the slot of the tab that showed it. Cancel
/// takes nothing, so it asks nothing.
TEST_F(StreamProperties, ATypedFilterNameGoesToItsOwnTabAndCancelTakesNone)
{
    STREAMPARAMS params = ReadStream("/Filter [ /CCITTFaxDecode /AHx ] /DecodeParms [ << /K -1 >> null ]");
    EditProperties(params, [&](QDialog& dialog) {
        // No warning is queued: a name that is not in the list keeps the parameters, so there is
        // nothing to ask.
        TypeFilterName(dialog, "Mine");
        auto& tabs = Find<QTabBar>(dialog, "IDC_FILTER_TABS");
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
        // The short name is shown as it was read, not as ASCIIHexDecode.
        EXPECT_EQ(TextOf(dialog, "IDC_FILTER"), "AHx");
    });
    EXPECT_EQ(SavedDictOf(params), "<< /DecodeParms [ << /K -1 >> null ] /Filter [ /Mine /AHx ] /Length 0 >>");

    // FlateDecode would raise the question if it were taken. None is queued, so Cancel must end
    // the dialog without it.
    dialogs.Expect([&](QDialog& dialog) {
        TypeFilterName(dialog, "FlateDecode");
        QTest::mouseClick(Find<QDialogButtonBox>(dialog).button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    CDlgStreamAdvanced dialog;
    dialog.m_pParams = &params;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(StreamProperties, ParametersAreAddedEditedRenamedAndDeleted)
{
    STREAMPARAMS params = ReadStream("/Filter /CCITTFaxDecode /DecodeParms [ << /A 1 /B 2 /C 3 >> ]");
    EditProperties(params, [&](QDialog& dialog) {
        // Deleting /C, the last row, makes /B current, and the edit below relies on that.
        SelectParam(dialog, 2);
        Press(dialog, "IDC_DELETE_PARAM");
        dialogs.Expect<CDlgEditIntBool>([&](QDialog& param) {
            EXPECT_EQ(TextOf(param, "IDC_NAME"), "B");
            EXPECT_FALSE(Find(param, "IDC_NAME").isEnabled());
            ExpectRefusal(param, "IDC_VALUE", "", "All fields must be filled out");
            ExpectRefusal(param, "IDC_VALUE", "1.5", "Please enter an integer.");
            SetText(param, "IDC_VALUE", "-7");
            PressOk(param);
        });
        Press(dialog, "IDC_EDIT_PARAM");

        dialogs.Expect<CDlgEditIntBool>([](QDialog& param) {
            SetText(param, "IDC_NAME", "BlackIs1");
            SetText(param, "IDC_VALUE", "5");
            // As a boolean, the 5 typed before becomes true in the saved dictionary.
            Choose(param, "IDC_TYPE", "boolean");
            PressOk(param);
        });
        QWidget* const rows = ListOf(dialog).viewport();
        // The point lies just above the lower edge, below the rows. A double click on the empty
        // part adds a parameter instead of editing one.
        QTest::mouseDClick(rows, Qt::LeftButton, {}, rows->rect().bottomLeft() + QPoint(5, -5));

        SelectParam(dialog, 0);
        QTest::keyClick(&ListOf(dialog), Qt::Key_F2);
        QTest::keyClicks(&Find<QLineEdit>(*rows), "K");
        QTest::keyClick(&Find<QLineEdit>(*rows), Qt::Key_Return);
        // Qt commits the edited name through a queued call after Enter, so events must run before
        // OK closes the dialog.
        QCoreApplication::processEvents();
    });
    // /Filter was read as a plain name, so the one-element /DecodeParms array comes back as a
    // plain dictionary.
    EXPECT_EQ(SavedDictOf(params),
              "<< /DecodeParms << /B -7 /BlackIs1 true /K 1 >> /Filter /CCITTFaxDecode /Length 0 >>");
}

TEST_F(StreamProperties, EveryControlHasAnAccessKeyOfItsOwn)
{
    STREAMPARAMS params = ReadStream("/Filter /FlateDecode /DecodeParms << /Predictor 12 >>");
    EditProperties(params, [](QDialog& dialog) {
        // The check runs with the file source chosen. The local one is put back afterwards,
        // because OK would want a path that was never given.
        Press(dialog, "IDC_SOURCE_FILE");
        EXPECT_THAT(MissingAccessKeys(dialog), testing::IsEmpty());
        Press(dialog, "IDC_SOURCE_LOCAL");
    });
}

// The seeds come from the image: DeviceCMYK gives 4 colours, /Height the rows and /Width the
// columns.
TEST_F(StreamProperties, JpegEncodingIsSeededFromTheImageAndChecked)
{
    STREAMPARAMS params =
        ReadStream("/Subtype /Image /Width 100 /Height 50 /ColorSpace /DeviceCMYK /Filter /DCTDecode");
    EditProperties(params, [&](QDialog& dialog) {
        const auto setValue = [&](int row, const QString& value) {
            SelectParam(dialog, row);
            dialogs.Expect([&](QDialog& param) {
                SetText(param, "IDC_VALUE", value);
                PressOk(param);
            });
            Press(dialog, "IDC_EDIT_PARAM");
        };
        const auto expectRefusal = [&](const QString& message) {
            dialogs.ExpectMessage(message);
            PressOk(dialog);
        };
        Press(dialog, "IDC_ENCODE_SET");
        EXPECT_EQ(ParamsOf(dialog), "Colors=4 Rows=50 Columns=100");
        setValue(2, "0");
        expectRefusal("Invalid Columns value");
        // Columns is still 0 from the step before, yet the message is now about Colors, which is
        // checked first.
        setValue(0, "11");
        expectRefusal("Invalid Colors value");
        // Colors is still the current row. Once it is gone, row 1 is Columns, and a missing
        // parameter gets the general message.
        Press(dialog, "IDC_DELETE_PARAM");
        setValue(1, "8");
        expectRefusal("Invalid DCTDecode Filter Encode Parameters");
        // Data that is encoded already needs none of them.
        Press(dialog, "IDC_SOURCE_DECODED");
    });
    EditProperties(params, [](QDialog& dialog) {
        // The flag was saved as off, so this press turns it on and the last one turns it off
        // again. The edited values are kept: 8 columns, and Colors is not seeded a second time.
        Press(dialog, "IDC_SOURCE_DECODED");
        Press(dialog, "IDC_ENCODE_SET");
        EXPECT_EQ(ParamsOf(dialog), "Rows=50 Columns=8");
        Press(dialog, "IDC_SOURCE_DECODED");
    });
}

} // namespace
