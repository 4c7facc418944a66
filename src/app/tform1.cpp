#include "app/tform1.h"

#include "files/paramfile.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace qm {
namespace {

constexpr int kClientWidth = 321;
constexpr int kClientHeight = 366;

// A label that reports clicks.
class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick();
    }
};

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), game(Random::program()),
      SaveDialog1(FileDialog::Kind::Save, "Text file (*.TXT *.txt)", true),
      OpenDialog1(FileDialog::Kind::Open, QString(), false) {
    buildControls();
    ev_cr();
}

QUrl TForm1::sourceUrl() { return QUrl(QStringLiteral(QUILLMERE_SOURCE_URL)); }

void TForm1::buildControls() {
    setWindowTitle(kAppTitle);
    setFixedSize(kClientWidth, kClientHeight);
    move(350, 11);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setStyleHint(QFont::SansSerif);
    formFont.setPixelSize(11); // 8 points at 96 dots per inch
    formFont.setBold(true);
    setFont(formFont);

    Image1 = new ImageView(editor.image(), this);
    Image1->setGeometry(0, 0, 321, 320);
    Image1->OnMouseDown = [this](MouseButton b, TShiftState s, int x, int y) { mdwn(b, s, x, y); };
    Image1->OnMouseMove = [this](TShiftState s, int x, int y) { mmove(s, x, y); };

    // Created in this order so that "Clean" lies on top of the check box where they overlap.
    CheckBox1 = new QCheckBox(QStringLiteral("Show"), this);
    CheckBox1->setGeometry(8, 328, 73, 25);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::showclick);
    auto button = [this](const char* caption, int left, int width, void (TForm1::*handler)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setGeometry(left, 328, width, 25);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    Button1 = button("Clean", 64, 49, &TForm1::CleanClick);
    Button2 = button("Add", 120, 49, &TForm1::addck);
    Button3 = button("Save", 184, 41, &TForm1::Button3Click);
    Button4 = button("Load", 224, 41, &TForm1::Button4Click);
    setTabOrder(CheckBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    CheckBox1->setFocus();

    auto* label = new ClickLabel(QStringLiteral("Source at ") + sourceUrl().host().toUpper(), this);
    label->setGeometry(8, 352, 267, 13);
    label->setFont(formFont);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setCursor(Qt::DragCopyCursor);
    label->OnClick = [this] { Label1Click(); };
    Label1 = label;
}

void TForm1::ev_cr() {
    editor.ev_cr();
    idle.install([this](bool& done) { DrawFract(done); });
    shown();
}

void TForm1::mmove(TShiftState Shift, int X, int Y) {
    editor.mmove(Shift, X, Y);
    shown();
}

void TForm1::mdwn(MouseButton Button, TShiftState Shift, int X, int Y) {
    editor.mdwn(Button, Shift, X, Y);
    shown();
}

void TForm1::showclick() { editor.ShowFract = CheckBox1->isChecked(); }

void TForm1::CleanClick() {
    editor.CleanClick();
    shown();
}

void TForm1::addck() {
    if (!editor.addck()) {
        ShowMessage(this, QStringLiteral("The table is full: a sketch holds at most %1 triangles.").arg(kMaxTriangles));
        return;
    }
    shown();
}

void TForm1::Label1Click() { QDesktopServices::openUrl(sourceUrl()); }

void TForm1::Button3Click() {
    if (!SaveDialog1.Execute(this)) return;
    const auto points = editor.livePoints();
    if (auto error = saveParams(SaveDialog1.FileName.toStdString(), points))
        ShowError(this, QString::fromStdString(error->message()) + ".");
}

void TForm1::Button4Click() {
    if (!OpenDialog1.Execute(this)) return;
    const LoadOutcome outcome = loadParams(OpenDialog1.FileName.toStdString());
    switch (outcome.status) {
    case LoadOutcome::Status::Loaded:
        editor.replaceTable(outcome.points);
        shown();
        break;
    case LoadOutcome::Status::Unchanged: break;
    case LoadOutcome::Status::IoFailed:
        ShowError(this, QString::fromStdString(outcome.error.message()) + ".");
        break;
    case LoadOutcome::Status::BadCount:
        ShowMessage(this, QStringLiteral("invalid data file %1").arg(outcome.count));
        break;
    }
}

void TForm1::DrawFract(bool& Done) {
    Done = drawFract(editor, game, idleBudget);
    if (!Done) shown();
}

} // namespace qm
