// Dialogs built from the dialog resources: layout in our font's dialog units, texts wrapped
// inside their rectangles, the default "OK" button, the three ways a dialog ends, and the
// About box with its icon and black frame.
#include "hosts/qt/dialog_builder.h"
#include "resources/artwork.h"
#include "resources/dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using kr::qt::BuildDialog;
using kr::qt::GlyphText;
using kr::qt::HostDialog;
using kr::ui::DialogEnd;

Q_DECLARE_METATYPE(kr::ui::DialogEnd)

namespace {

std::unique_ptr<HostDialog> Build(const char* name) {
    const kr::ui::DialogTemplate* dialog = kr::res::FindDialog(name);
    return dialog == nullptr ? nullptr : BuildDialog(*dialog, nullptr, kr::qt::ResourceIcon);
}

QPushButton* ButtonWithId(QWidget& dialog, int id) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        if (b->property(kr::qt::kControlIdProperty).toInt() == id) {
            return b;
        }
    }
    return nullptr;
}

QRect Px(int x, int y, int w, int h) {
    const kr::gfx::Rect r =
        kr::ui::DialogRectToPixels(x, y, w, h, kr::ui::DialogBaseUnits(kr::gfx::Font::System()));
    return {r.left, r.top, r.Width(), r.Height()};
}

} // namespace

class DialogBuilderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutInOurDialogUnits();
    void textsWrapInsideTheirRectangles();
    void okIsTheDefaultButton();
    void endings_data();
    void endings();
    void aboutBoxShowsIconAndBlackFrame();
    void everyResourceBuilds();
    void aMessageBoxShowsTheWholeMessage();
    void aMessageBoxCarriesAnIconAndBeginsWithACapital();
    void withCapital_data();
    void withCapital();
};

void DialogBuilderTest::layoutInOurDialogUnits() {
    auto box = Build("DIALOG_1");
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QString("Frequency Analyses Help"));
    QVERIFY(box->isModal());
    QCOMPARE(box->size(), Px(0, 0, 164, 43).size());
    const auto texts = box->findChildren<GlyphText*>();
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts[0]->geometry(), Px(6, 3, 157, 18));
    QVERIFY(!texts[0]->Centered());
    QPushButton* ok = ButtonWithId(*box, 1);
    QVERIFY(ok != nullptr);
    QCOMPARE(ok->text(), QString("OK"));
    QCOMPARE(ok->geometry(), Px(62, 22, 40, 18));
}

void DialogBuilderTest::textsWrapInsideTheirRectangles() {
    auto box = Build("DIALOG_1");
    GlyphText* text = box->findChildren<GlyphText*>().at(0);
    const auto lines = text->Lines();
    QCOMPARE(lines.size(), std::size_t{2}); // 157 units hold about 39 of its 75 characters
    const kr::gfx::Font& font = kr::gfx::Font::System();
    for (const std::string& line : lines) {
        QVERIFY(font.TextWidth(line) <= text->width());
    }
    QCOMPARE(lines[0] + " " + lines[1], text->Text());
    // Ink is drawn on both lines, and nothing below them.
    const QImage shown = text->grab().toImage();
    auto inkInRows = [&shown](int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom && y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                ink += qGray(shown.pixel(x, y)) < 64 ? 1 : 0;
            }
        }
        return ink;
    };
    QVERIFY(inkInRows(0, 16) > 50);
    QVERIFY(inkInRows(16, 32) > 50);
    QCOMPARE(inkInRows(32, shown.height()), 0);
}

void DialogBuilderTest::okIsTheDefaultButton() {
    auto box = Build("DIALOG_2");
    QPushButton* ok = ButtonWithId(*box, 1);
    QVERIFY(ok != nullptr);
    QVERIFY(ok->isDefault());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QTest::keyClick(box.get(), Qt::Key_Return); // the default button answers Enter
    QVERIFY(!box->isVisible());
    QCOMPARE(box->End(), DialogEnd::Ok);
}

void DialogBuilderTest::endings_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<DialogEnd>("end");
    QTest::newRow("OK clicked") << "ok" << DialogEnd::Ok;
    QTest::newRow("Escape") << "escape" << DialogEnd::Cancel;
    QTest::newRow("close box") << "close" << DialogEnd::CloseBox;
}

void DialogBuilderTest::endings() {
    QFETCH(QString, how);
    QFETCH(DialogEnd, end);
    auto box = Build("DIALOG_3");
    // The end is reported by the modal run itself.
    QTimer::singleShot(0, box.get(), [&box, how] {
        if (how == "ok") {
            QTest::mouseClick(ButtonWithId(*box, 1), Qt::LeftButton);
        } else if (how == "escape") {
            QTest::keyClick(box.get(), Qt::Key_Escape);
        } else {
            box->close();
        }
    });
    const int code = box->exec();
    QCOMPARE(static_cast<DialogEnd>(code), end);
    QCOMPARE(box->End(), end);
}

void DialogBuilderTest::aboutBoxShowsIconAndBlackFrame() {
    auto box = Build("ABOUT");
    QCOMPARE(box->windowTitle(), QString("About ")); // the caption ends with a space
    const QImage icon = kr::qt::ResourceIcon("KR");
    QVERIFY(!icon.isNull());
    QLabel* label = box->findChild<QLabel*>("KR");
    QVERIFY(label != nullptr);
    const QRect at = Px(65, 40, 16, 16);
    QCOMPARE(label->geometry(), QRect(at.topLeft(), icon.size()));
    QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             icon.convertToFormat(QImage::Format_RGB32));

    const auto texts = box->findChildren<GlyphText*>();
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts[0]->Centered() && texts[1]->Centered());
    QCOMPARE(texts[0]->Text(), std::string("Kestrana 'Pick 5' Lottery Analyzer"));

    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const QImage shown = box->grab().toImage();
    // The ball's pixels are on screen where the icon stands; around the ball, in the icon's
    // transparent corners, the dialog's own background shows through.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(31, 20)), 0);
    QCOMPARE(qAlpha(icon.pixel(16, 16)), 255);
    const QColor background(shown.pixel(at.topLeft() - QPoint(1, 1)));
    for (const QPoint p : {QPoint(0, 0), QPoint(16, 16), QPoint(31, 20), QPoint(2, 16)}) {
        const QColor expected =
            qAlpha(icon.pixel(p)) == 255 ? QColor(icon.pixel(p)) : background;
        QCOMPARE(QColor(shown.pixel(at.topLeft() + p)), expected);
    }
    // The frame: black on its four edges, not black just inside them.
    const QRect frame = Px(8, 8, 131, 106);
    const QColor black(0, 0, 0);
    const int midX = frame.left() + 3; // left of the centred texts and the icon
    const int midY = frame.top() + frame.height() / 2;
    QCOMPARE(QColor(shown.pixel(frame.left(), midY)), black);
    QCOMPARE(QColor(shown.pixel(frame.right(), midY)), black);
    QCOMPARE(QColor(shown.pixel(midX, frame.top())), black);
    QCOMPARE(QColor(shown.pixel(midX, frame.bottom())), black);
    QVERIFY(QColor(shown.pixel(frame.left() + 1, midY)) != black);
    QVERIFY(QColor(shown.pixel(frame.right() - 1, midY)) != black);
    QVERIFY(QColor(shown.pixel(midX, frame.top() + 1)) != black);
}

// Every template makes a dialog with its exact caption, one control a template control, and
// a default OK button.
void DialogBuilderTest::everyResourceBuilds() {
    for (const kr::ui::DialogTemplate& dialog : kr::res::AllDialogs()) {
        auto box = BuildDialog(dialog, nullptr, kr::qt::ResourceIcon);
        QCOMPARE(box->windowTitle(), QString::fromStdString(dialog.caption));
        int controls = 0;
        for (QObject* child : box->children()) {
            controls += child->property(kr::qt::kControlIdProperty).isValid() ? 1 : 0;
        }
        QCOMPARE(controls, static_cast<int>(dialog.controls.size()));
        QPushButton* ok = ButtonWithId(*box, 1);
        QVERIFY2(ok != nullptr && ok->isDefault(), dialog.name.c_str());
    }
}

// The box the real window shows when the draw file cannot be loaded (and the views when a
// save fails): every line of the message inside its text control, OK the default button,
// and OK ends it.
void DialogBuilderTest::aMessageBoxShowsTheWholeMessage() {
    const std::string message =
        "/home/someone/.local/share/kestrana/draws.sqlite3: draw index 12: record: number 3 is "
        "39, outside 1..38 (2 5 39 34 37). The program ends; the file is left as it is.";
    std::unique_ptr<HostDialog> box =
        BuildDialog(kr::ui::MessageDialog("Kestrana 'Pick 5' Lottery Analyzer", message), nullptr,
                    kr::qt::ResourceIcon);
    QCOMPARE(box->windowTitle(), QString("Kestrana 'Pick 5' Lottery Analyzer"));
    const auto texts = box->findChildren<GlyphText*>();
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts[0]->Text(), message);
    const std::vector<std::string> lines = texts[0]->Lines();
    QVERIFY(lines.size() >= 2);
    QVERIFY(static_cast<int>(lines.size()) * kr::gfx::Font::System().CellHeight() <=
            texts[0]->height());
    QPushButton* ok = ButtonWithId(*box, 1);
    QVERIFY(ok != nullptr);
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(ok->isDefault());
    QVERIFY(ok->geometry().top() >= texts[0]->geometry().bottom());
    QTimer::singleShot(0, ok, [ok] { ok->click(); });
    box->exec();
    QCOMPARE(box->End(), DialogEnd::Ok);
}

// The error box: the warning icon in its own column at the left, clear of the text; the text
// with a capital; OK still centred; the program's other dialogs get no icon of this kind.
void DialogBuilderTest::aMessageBoxCarriesAnIconAndBeginsWithACapital() {
    const kr::ui::DialogTemplate dialog =
        kr::ui::MessageDialog("Save Picture As", "cannot write /tmp/a.png: No space left");
    std::unique_ptr<HostDialog> box = BuildDialog(dialog, nullptr, kr::qt::ResourceIcon);
    const auto texts = box->findChildren<GlyphText*>();
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts[0]->Text(), std::string("Cannot write /tmp/a.png: No space left"));
    auto* icon = box->findChild<QLabel*>("message-icon");
    QVERIFY(icon != nullptr);
    QVERIFY(!icon->pixmap().isNull());
    QVERIFY(box->rect().contains(icon->geometry()));
    QVERIFY(icon->geometry().right() < texts[0]->geometry().left());
    QVERIFY(box->rect().contains(texts[0]->geometry()));
    const kr::ui::BaseUnits base = kr::ui::DialogBaseUnits(kr::gfx::Font::System());
    const kr::gfx::Rect frame =
        kr::ui::DialogRectToPixels(dialog.x, dialog.y, dialog.width, dialog.height, base);
    QVERIFY(box->width() > frame.Width());
    QPushButton* ok = ButtonWithId(*box, 1);
    QVERIFY(ok != nullptr && ok->isDefault());
    QVERIFY(std::abs(ok->geometry().center().x() - box->rect().center().x()) <= 1);
    QVERIFY(ok->geometry().top() >= texts[0]->geometry().bottom());

    std::unique_ptr<HostDialog> help = Build("DIALOG_1");
    QVERIFY(help->findChild<QLabel*>("message-icon") == nullptr);
    QCOMPARE(help->size(), Px(0, 0, 164, 43).size());
}

void DialogBuilderTest::withCapital_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a word") << "cannot save" << "Cannot save";
    QTest::newRow("a capital already") << "Saved." << "Saved.";
    QTest::newRow("a path") << "/home/a: locked" << "/home/a: locked";
    QTest::newRow("a digit") << "3 draws" << "3 draws";
    QTest::newRow("one letter") << "z" << "Z";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("not ASCII") << QString::fromUtf8("\u00e9t\u00e9") << QString::fromUtf8("\u00e9t\u00e9");
}

void DialogBuilderTest::withCapital() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(kr::qt::WithCapital(text.toStdString())), shown);
}

QTEST_MAIN(DialogBuilderTest)
#include "tst_dialog_builder.moc"
