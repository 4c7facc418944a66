/*
 * Edits the sketch's maps in a tool window beside the main window. A table has one row per
 * triangle, with weight, palette colour, colour speed, the six coefficients and the map's shape.
 * For flame sketches only, a lower part edits the variations and pre/post transforms of the
 * selected map or of the final transform. Every edit goes through the session, by setTriangle or
 * by changeMaps, which changes a copy of the maps and hands it back. A real change calls OnEdited,
 * and the panel then refills from the editor, so refused text reverts. filling_ makes the panel
 * ignore the cell and selection signals its own refills raise. The panel's place is remembered in
 * settings as an offset from its owner.
 */
#include "app/mapspanel.h"

#include "app/tform1.h"
#include "formats/flam3.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {
namespace {

// Radians per degree. Rotation is shown and typed in degrees but held in radians.
constexpr double kDegree = std::numbers::pi / 180;

QString number(double value) {
    // Six significant digits: 1/3 shows as 0.333333 and 1234567 as 1.23457e+06.
    return QString::number(value, 'g', 6);
}

// A typed number: finite, or nothing.
std::optional<double> typedNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that does not read, or reads as infinity or NaN, gives nothing, so the edit is dropped.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Two typed numbers, "x, y" or "x y".
std::optional<PointF> typedPair(const QString& text) {
    // Any run of commas, semicolons or white space splits the text, so "3, 4", "3;4", "3 4" and
    // "3,,4" all give (3, 4).
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    if (parts.size() != 2) return std::nullopt;
    const auto x = typedNumber(parts[0]), y = typedNumber(parts[1]);
    if (!x || !y) return std::nullopt;
    return PointF{*x, *y};
}

// Columns A to F must be consecutive, in the order a to f: column A gives m.a and A + 5 gives m.f.
double coefficient(const AffineMap& m, int column) {
    const double values[] = {m.a, m.b, m.c, m.d, m.e, m.f};
    return values[column - MapsPanel::A];
}

// The coefficients of a flame transform in the order the file's coefs attribute would not use but a
// reader of x' = a·x + b·y + c, y' = d·x + e·y + f expects: a b c d e f.
double* flameCoefficient(flame::Affine& affine, int column) {
    // Unlike coefficient, `column` here is already 0 to 5, the transforms table's own column.
    double* values[] = {&affine.a, &affine.b, &affine.c, &affine.d, &affine.e, &affine.f};
    return values[column];
}

// "name=value" for each parameter of `term`, in the table's order.
QString paramsText(const flame::VariationTerm& term) {
    // term.params is read at the positions of its variation's parameter list, one word per
    // parameter.
    const flame::VariationInfo& info = flame::variationInfo(term.id);
    QStringList words;
    for (std::size_t i = 0; i < info.params.size(); ++i)
        words << QString::fromUtf8(info.params[i].name.data(), qsizetype(info.params[i].name.size())) + "=" +
                     number(term.params[i]);
    return words.join(QLatin1Char(' '));
}

// Reads "name=value ..." into `term`'s parameters; false (and `term` unchanged) when a word names no
// parameter of its variation or its value is not a finite number.
bool readParams(const QString& text, flame::VariationTerm& term) {
    const flame::VariationInfo& info = flame::variationInfo(term.id);
    // Words are applied to a copy, so one bad word leaves `term` untouched. A name given twice
    // keeps its last value. For example, "a=1 b=x" returns false and changes nothing.
    flame::VariationTerm changed = term;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts)) {
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        // −1 means no '=' was found, and 0 means the name is empty, as in "=3".
        if (equals <= 0) return false;
        const QByteArray name = word.left(equals).toUtf8();
        const auto index =
            flame::findParam(info, std::string_view(name.constData(), std::size_t(name.size())));
        const auto value = typedNumber(word.mid(equals + 1));
        if (!index || !value) return false;
        changed.params[std::size_t(*index)] = *value;
    }
    term = changed;
    return true;
}

QString nameOf(flame::VariationId id) {
    const std::string_view name = flame::variationInfo(id).name;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// The palette a sketch of triangles alone is exported with: its colours are positions on it.
const std::array<flame::Rgb, 256>& exportPalette() {
    // Made once, on first use, from the palette of the flame that flam3FlameOfTriangles builds for
    // the default points.
    static const std::array<flame::Rgb, 256> palette =
        flam3FlameOfTriangles({}, {Editor::kDefaultPoints, Editor::kDefaultPoints + 3}, kSurfaceWidth,
                              kSurfaceHeight, 1)
            .flame.palette;
    return palette;
}

int paletteIndex(double position) {
    // Clamps to [0, 1] and rounds to the nearest index, halves away from zero: 0.5 gives 127.5 and
    // so 128, and −0.2 gives 0.
    return int(std::lround(std::clamp(position, 0.0, 1.0) * 255));
}

} // namespace

// A Qt::Tool window over `owner`. editor_ and session_ are references, so both must outlive the
// panel.
MapsPanel::MapsPanel(QWidget* owner, Editor& editor, EditSession& session)
    : QWidget(owner, Qt::Tool), owner_(owner), editor_(editor), session_(session) {
    setWindowTitle(QStringLiteral("Maps"));
    table_ = new QTableWidget(0, kColumns, this);
    table_->setHorizontalHeaderLabels({"weight", "colour", "speed", "a", "b", "c", "d", "e", "f", "scale x",
                                       "scale y", "rotation°", "shear", "translation"});
    table_->horizontalHeaderItem(Colour)->setToolTip(QStringLiteral("Palette index, 0 to 255"));
    // Colour and colour speed are shown as numbers, so their ranges are told in tooltips.
    table_->horizontalHeaderItem(ColourSpeed)
        ->setToolTip(QStringLiteral("How far a point's colour moves towards the map's at each step, 0 to 1"));
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);

    autoWeightsButton_ = new QPushButton(QStringLiteral("Auto weights"), this);
    autoWeightsButton_->setToolTip(
        QStringLiteral("Weights in proportion to each map's area, so that the picture is evenly dense"));
    colourButton_ = new QPushButton(QStringLiteral("Colour…"), this);
    colourButton_->setToolTip(QStringLiteral("Choose the selected map's colour"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(autoWeightsButton_);
    buttons->addWidget(colourButton_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(table_, 2);
    layout->addLayout(buttons);
    buildFlamePart();
    // The flame part gets a stretch of 3 against the table's 2, and hides itself for sketches that
    // are not flames.
    layout->addWidget(flamePart_, 3);
    resize(820, 300);
    table_->setFocus(); // the keyboard's place whenever the panel becomes the active window

    connect(table_, &QTableWidget::cellChanged, this, &MapsPanel::cellEdited);
    connect(table_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { currentRowChanged(row); });
    connect(autoWeightsButton_, &QPushButton::clicked, this, &MapsPanel::autoWeights);
    connect(colourButton_, &QPushButton::clicked, this, &MapsPanel::chooseColourOfCurrentMap);
    // The first fill. filling_ makes the cellChanged signals it raises do nothing.
    tableChanged();
}

void MapsPanel::buildFlamePart() {
    flamePart_ = new QWidget(this);
    auto* layout = new QVBoxLayout(flamePart_);
    layout->setContentsMargins(0, 0, 0, 0);

    targetBox_ = new QComboBox(flamePart_);
    // The combo's index is cast straight to Target, so these items must keep the Target order:
    // selected map first, final transform second.
    targetBox_->addItems({QStringLiteral("The selected map"), QStringLiteral("The final transform")});
    targetLabel_ = new QLabel(flamePart_);
    finalButton_ = new QPushButton(flamePart_);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Variations of"), flamePart_));
    top->addWidget(targetBox_);
    top->addWidget(targetLabel_, 1);
    top->addWidget(finalButton_);
    layout->addLayout(top);

    variations_ = new QTableWidget(0, kVariationColumns, flamePart_);
    variations_->setHorizontalHeaderLabels({"variation", "weight", "parameters (name=value)"});
    variations_->horizontalHeader()->setSectionResizeMode(VariationName, QHeaderView::ResizeToContents);
    variations_->horizontalHeader()->setSectionResizeMode(VariationWeight, QHeaderView::ResizeToContents);
    variations_->horizontalHeader()->setStretchLastSection(true);
    variations_->setSelectionBehavior(QAbstractItemView::SelectRows);
    variations_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(variations_, 1);

    addVariationBox_ = new QComboBox(flamePart_);
    for (const flame::VariationInfo& info : flame::variationTable())
        if (!info.only3D) addVariationBox_->addItem(nameOf(info.id), int(info.id));
    addVariationButton_ = new QPushButton(QStringLiteral("Add"), flamePart_);
    removeVariationButton_ = new QPushButton(QStringLiteral("Remove"), flamePart_);
    auto* edit = new QHBoxLayout;
    edit->addWidget(addVariationBox_);
    edit->addWidget(addVariationButton_);
    edit->addWidget(removeVariationButton_);
    edit->addStretch();
    layout->addLayout(edit);

    // x' = a·x + b·y + c, y' = d·x + e·y + f in the flame's own coordinates (y up).
    transforms_ = new QTableWidget(2, 6, flamePart_);
    transforms_->setHorizontalHeaderLabels({"a", "b", "c", "d", "e", "f"});
    transforms_->setVerticalHeaderLabels({"pre", "post"});
    transforms_->setToolTip(
        QStringLiteral("x' = a·x + b·y + c, y' = d·x + e·y + f in the flame's coordinates; an empty post "
                       "row is no post transform"));
    // About four header heights: the header and the pre and post rows, with little spare.
    transforms_->setMaximumHeight(transforms_->horizontalHeader()->sizeHint().height() * 4);
    removePostButton_ = new QPushButton(QStringLiteral("No post transform"), flamePart_);
    auto* post = new QHBoxLayout;
    post->addWidget(transforms_, 1);
    post->addWidget(removePostButton_);
    layout->addLayout(post);

    // Switching between the selected map and the final transform refills the variations and
    // transforms shown.
    connect(targetBox_, &QComboBox::currentIndexChanged, this, [this] { fillFlamePart(); });
    connect(variations_, &QTableWidget::cellChanged, this, &MapsPanel::variationEdited);
    connect(transforms_, &QTableWidget::cellChanged, this, &MapsPanel::transformEdited);
    connect(addVariationButton_, &QPushButton::clicked, this, &MapsPanel::addVariation);
    connect(removeVariationButton_, &QPushButton::clicked, this, &MapsPanel::removeVariation);
    connect(removePostButton_, &QPushButton::clicked, this, &MapsPanel::removePost);
    connect(finalButton_, &QPushButton::clicked, this, &MapsPanel::toggleFinal);
}

QColor MapsPanel::colourAt(double position) const {
    // A flame sketch uses its own palette; a sketch of triangles alone uses the export palette.
    // Both are read at paletteIndex(position).
    const auto& flame = session_.maps().flame();
    const flame::Rgb c = (flame ? flame->palette : exportPalette())[std::size_t(paletteIndex(position))];
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b));
}

void MapsPanel::fillRow(int row, const std::array<QString, kColumns>& texts, const QColor& swatch) {
    // Creates items only for cells that have none and sets text only where it differs, so
    // unchanged cells keep their items.
    for (int column = 0; column < kColumns; ++column) {
        QTableWidgetItem* item = table_->item(row, column);
        if (!item) {
            item = new QTableWidgetItem(texts[std::size_t(column)]);
            table_->setItem(row, column, item);
        } else if (item->text() != texts[std::size_t(column)]) {
            item->setText(texts[std::size_t(column)]);
        }
    }
    QTableWidgetItem* colour = table_->item(row, Colour);
    colour->setBackground(swatch);
    // The index text is white on a dark swatch (lightness below 0.5) and black otherwise.
    colour->setForeground(swatch.lightnessF() < 0.5 ? Qt::white : Qt::black);
    colour->setToolTip(swatch.name());
}

void MapsPanel::tableChanged() {
    filling_ = true;
    const int count = editor_.NumTri;
    table_->setRowCount(count);
    // Editor maps are numbered from 1, so map m fills table row m − 1.
    for (int m = 1; m <= count; ++m) {
        const AffineMap map = editor_.mapOf(m);
        const MapShape shape = shapeOf(map);
        const MapStyle style = session_.maps().style(std::size_t(m - 1), std::size_t(count));
        std::array<QString, kColumns> texts;
        texts[Weight] = number(style.weight);
        // Colour is held as a position in [0, 1] but shown as an index: 0.5 shows as 128.
        texts[Colour] = QString::number(paletteIndex(style.color));
        texts[ColourSpeed] = number(style.colorSpeed);
        for (int column = A; column <= F; ++column)
            texts[std::size_t(column)] = number(coefficient(map, column));
        texts[ScaleX] = number(shape.scaleX);
        texts[ScaleY] = number(shape.scaleY);
        texts[Rotation] = number(shape.rotation / kDegree);
        texts[Shear] = number(shape.shear);
        // Written as "x, y" so that typedPair reads it back when the cell is edited.
        texts[Translation] = number(shape.translation.x) + ", " + number(shape.translation.y);
        fillRow(m - 1, texts, colourAt(style.color));
    }
    filling_ = false;
    selectionChanged();
    fillFlamePart();
}

void MapsPanel::selectionChanged() {
    // triangleHolding counts from 1, so this gives the 0-based row of the selected handle's
    // triangle. It is −1 when no live handle is selected.
    const int row = editor_.isLive(editor_.SelPt) ? Editor::triangleHolding(editor_.SelPt) - 1 : -1;
    if (row < 0) {
        table_->clearSelection();
        return;
    }
    // Reselects only when the row differs or nothing is selected. While filling_ is set,
    // currentRowChanged ignores the change selectRow raises, so the flame part is refilled just
    // below.
    if (table_->currentRow() != row || table_->selectedItems().isEmpty()) {
        filling_ = true; // the row follows the window: no selection goes back to it
        table_->selectRow(row);
        filling_ = false;
        fillFlamePart();
    }
}

void MapsPanel::currentRowChanged(int row) {
    if (filling_) return;
    fillFlamePart();
    // The flame part follows the row even when the row is no map. Only rows of real maps go on to
    // select a triangle.
    if (row < 0 || row >= editor_.NumTri) return;
    // Choosing a row selects its triangle in the window, at its 0 handle, unless one of its handles
    // already is the selection.
    if (editor_.isLive(editor_.SelPt) && Editor::triangleHolding(editor_.SelPt) == row + 1) return;
    // Handle 3·(row + 1) − 1: row 0 selects point 2 and row 1 selects point 5.
    editor_.selectPoint(3 * (row + 1) - 1);
    if (OnSelected) OnSelected();
}

int MapsPanel::currentMap() const {
    const int row = table_->currentRow();
    // −1 with no current row, or when the table still holds a row past the editor's triangles.
    return row >= 0 && row < editor_.NumTri ? row : -1;
}

void MapsPanel::cellEdited(int row, int column) {
    if (filling_) return;
    const int m = row + 1;
    const QString text = table_->item(row, column)->text();
    // A row past the last triangle applies nothing. It is still refilled below.
    if (m > editor_.NumTri) {
    } else if (column < A) {
        styleEdited(row, column, text);
    } else if (column == Translation) {
        if (const auto at = typedPair(text)) {
            MapShape shape = shapeOf(editor_.mapOf(m));
            // Only the translation changes: the shape's other parts are kept through the round
            // trip of shapeOf and mapOfShape.
            shape.translation = *at;
            if (session_.setTriangle(m, triangleOfMap(mapOfShape(shape), editor_.W(), editor_.H())) &&
                OnEdited)
                OnEdited();
        }
    } else if (const auto typed = typedNumber(text)) {
        AffineMap map = editor_.mapOf(m);
        if (column <= F) {
            double* coefficients[] = {&map.a, &map.b, &map.c, &map.d, &map.e, &map.f};
            *coefficients[column - A] = *typed;
        } else {
            // Shape columns go through shapeOf and mapOfShape, so typing one scale keeps the
            // rotation, shear and translation.
            MapShape shape = shapeOf(map);
            if (column == ScaleX) shape.scaleX = *typed;
            if (column == ScaleY) shape.scaleY = *typed;
            // Typed in degrees: 90 becomes π/2.
            if (column == Rotation) shape.rotation = *typed * kDegree;
            if (column == Shear) shape.shear = *typed;
            map = mapOfShape(shape);
        }
        // The map becomes a triangle in the editor's W × H pixels. OnEdited runs only when
        // setTriangle reports true.
        if (session_.setTriangle(m, triangleOfMap(map, editor_.W(), editor_.H())) && OnEdited) OnEdited();
    }
    // The row shows what the sketch now holds (the handles rounded to whole pixels); a number that did
    // not read, or was refused, goes.
    tableChanged();
}

void MapsPanel::styleEdited(int row, int column, const QString& text) {
    const auto typed = typedNumber(text);
    // Unreadable text changes nothing; the caller's refill restores the cell.
    if (!typed) return;
    const std::size_t count = std::size_t(editor_.NumTri);
    MapStyle style = session_.maps().style(std::size_t(row), count);
    switch (column) {
    case Weight:
        if (*typed < 0) return; // a map is chosen never at the least: a negative weight means nothing
        style.weight = *typed;
        break;
    case Colour:
        if (*typed < 0 || *typed > 255) return;
        // Snapped to a whole index, then stored as a position: 127.6 becomes 128, then 128/255 ≈
        // 0.502.
        style.color = std::round(*typed) / 255;
        break;
    default:
        // Colour speed outside [0, 1] is dropped, like the other out-of-range values.
        if (*typed < 0 || *typed > 1) return;
        style.colorSpeed = *typed;
        break;
    }
    setStyle(row, count, style);
}

void MapsPanel::setStyle(int row, std::size_t count, const MapStyle& style) {
    // This change always applies. OnEdited depends only on whether setMaps reports the maps as
    // changed.
    if (changeMaps([&](SketchMaps& maps) {
            maps.setStyle(std::size_t(row), count, style);
            return true;
        }) &&
        OnEdited)
        OnEdited();
}

bool MapsPanel::changeMaps(const std::function<bool(SketchMaps&)>& change) {
    // Works on a copy: a `change` returning false leaves the session untouched, and a true one
    // hands the copy to setMaps, whose result is returned.
    SketchMaps maps = session_.maps();
    if (!change(maps)) return false;
    return session_.setMaps(std::move(maps));
}

void MapsPanel::autoWeights() {
    const int count = editor_.NumTri;
    if (count <= 0) return;
    // The floor: a map of no area (a line, as a fern's stem) is still part of the attractor, and with
    // weight zero it would never be drawn. A hundredth of the largest area gives it the share the
    // classic fern's stem has (p = 0.01) and takes almost nothing from the others.
    std::vector<double> area(static_cast<std::size_t>(count));
    for (int m = 1; m <= count; ++m) {
        const AffineMap map = editor_.mapOf(m);
        // area[m − 1] is |a·d − b·c| of map m.
        area[std::size_t(m - 1)] = std::abs(map.a * map.d - map.b * map.c);
    }
    const double largest = *std::max_element(area.begin(), area.end());
    // A non-finite largest area leaves every weight as it was.
    if (!std::isfinite(largest)) return;
    double sum = 0;
    for (double& a : area) {
        // With no area anywhere (all maps lines or points), each map gets 1, and so weight 1/count
        // after the division below.
        a = largest > 0 ? std::max(a, kAreaFloor * largest) : 1.0;
        sum += a;
    }
    const bool changed = changeMaps([&](SketchMaps& maps) {
        for (std::size_t i = 0; i < area.size(); ++i) {
            MapStyle style = maps.style(i, area.size());
            // Weights sum to 1. For example, areas 0.3 and 0.1, both above the floor, give weights
            // 0.75 and 0.25.
            style.weight = area[i] / sum;
            maps.setStyle(i, area.size(), style);
        }
        return true;
    });
    if (changed && OnEdited) OnEdited();
    // Refilled even when nothing changed, so the table shows the stored weights.
    tableChanged();
}

void MapsPanel::chooseColourOfCurrentMap() {
    const int row = currentMap();
    if (row < 0) return;
    const std::size_t count = std::size_t(editor_.NumTri);
    MapStyle style = session_.maps().style(std::size_t(row), count);
    const auto rgb = ChooseColour(this, QStringLiteral("Colour of map %1").arg(row + 1),
                                  colourAt(style.color).rgb() & 0xFFFFFFu);
    if (!rgb) return;
    const QColor chosen = QColor::fromRgb(QRgb(*rgb | 0xFF000000u));
    // The palette entry nearest the chosen colour, by the sum of squared differences of its channels.
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 256; ++i) {
        const QColor c = colourAt(i / 255.0);
        const double dr = c.redF() - chosen.redF(), dg = c.greenF() - chosen.greenF(),
                     db = c.blueF() - chosen.blueF();
        const double distance = dr * dr + dg * dg + db * db;
        // Strict <, so on a tie the lowest index wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    style.color = best / 255.0;
    setStyle(row, count, style);
    tableChanged();
}

// The flame part -------------------------------------------------------------------------------------

flame::Xform* MapsPanel::targetXform(SketchMaps& maps) const {
    if (!maps.isFlame()) return nullptr;
    flame::Flame& flame = maps.editableFlame();
    if (Target(targetBox_->currentIndex()) == Target::Final)
        return flame.finalXform ? &*flame.finalXform : nullptr;
    const int row = currentMap();
    return row >= 0 && std::size_t(row) < flame.xforms.size() ? &flame.xforms[std::size_t(row)] : nullptr;
}

void MapsPanel::fillFlamePart() {
    flamePart_->setVisible(session_.maps().isFlame());
    if (!session_.maps().isFlame()) return;
    // A copy, because targetXform needs a SketchMaps it may edit. Here it is only read.
    SketchMaps maps = session_.maps();
    const flame::Xform* x = targetXform(maps);
    const bool isFinal = Target(targetBox_->currentIndex()) == Target::Final;
    targetLabel_->setText(isFinal            ? QString()
                          : currentMap() < 0 ? QStringLiteral("(no map selected)")
                                             : QStringLiteral("map %1").arg(currentMap() + 1));
    finalButton_->setVisible(isFinal);
    finalButton_->setText(x ? QStringLiteral("Remove the final transform")
                            : QStringLiteral("Add a final transform"));
    // With no target, as when "The final transform" is chosen but none exists, all editing is
    // disabled and only the add button stays.
    for (QWidget* w : std::initializer_list<QWidget*>{variations_, addVariationBox_, addVariationButton_,
                                                      removeVariationButton_, transforms_, removePostButton_})
        w->setEnabled(x != nullptr);

    filling_ = true;
    // Items are made anew on each fill under filling_, so refills raise no edits.
    const auto& terms = x ? x->variations : std::vector<flame::VariationTerm>{};
    variations_->setRowCount(int(terms.size()));
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const std::string name = flame::termName(terms[i]); // with a pre or post term's prefix
        const QString texts[] = {QString::fromStdString(name), number(terms[i].weight), paramsText(terms[i])};
        for (int column = 0; column < kVariationColumns; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // Names cannot be edited, and neither can the parameters of a variation that has none.
            if (column == VariationName) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (column == VariationParams && flame::variationInfo(terms[i].id).params.empty())
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            variations_->setItem(int(i), column, item);
        }
    }
    // The pre row shows only for the final transform: a map's pre-transform is its triangle.
    transforms_->setRowHidden(PreRow, !isFinal);
    for (int column = 0; column < 6; ++column) {
        // With no target, every cell is empty. The post row is empty whenever the target has no
        // post transform.
        flame::Affine pre = x ? x->pre : flame::Affine{};
        std::optional<flame::Affine> post = x ? x->post : std::nullopt;
        transforms_->setItem(PreRow, column,
                             new QTableWidgetItem(x ? number(*flameCoefficient(pre, column)) : QString()));
        transforms_->setItem(
            PostRow, column,
            new QTableWidgetItem(post ? number(*flameCoefficient(*post, column)) : QString()));
    }
    removePostButton_->setEnabled(x && x->post);
    filling_ = false;
}

// The row indexes the target's variations. A weight may be any finite number, and parameters go
// through readParams. The refill at the end restores text that was refused.
void MapsPanel::variationEdited(int row, int column) {
    if (filling_) return;
    const QString text = variations_->item(row, column)->text();
    const bool changed = changeMaps([&](SketchMaps& maps) {
        flame::Xform* x = targetXform(maps);
        if (!x || row >= int(x->variations.size())) return false;
        flame::VariationTerm& term = x->variations[std::size_t(row)];
        if (column == VariationWeight) {
            const auto typed = typedNumber(text);
            if (!typed) return false;
            term.weight = *typed;
            return true;
        }
        return column == VariationParams && readParams(text, term);
    });
    if (changed && OnEdited) OnEdited();
    fillFlamePart();
}

void MapsPanel::transformEdited(int row, int column) {
    if (filling_) return;
    const QString text = transforms_->item(row, column)->text();
    const auto typed = typedNumber(text);
    // The number is checked before the maps are copied. Unreadable text never reaches the session
    // and just reverts on the refill.
    const bool changed = typed && changeMaps([&](SketchMaps& maps) {
                             flame::Xform* x = targetXform(maps);
                             if (!x) return false;
                             if (row == PreRow) {
                                 *flameCoefficient(x->pre, column) = *typed;
                             } else {
                                 // A number typed into an empty post row starts from the identity.
                                 if (!x->post) x->post = flame::Affine{};
                                 *flameCoefficient(*x->post, column) = *typed;
                             }
                             return true;
                         });
    if (changed && OnEdited) OnEdited();
    fillFlamePart();
}

void MapsPanel::addVariation() {
    // The id stored with the combo's item, not its text, picks the variation.
    const auto id = flame::VariationId(addVariationBox_->currentData().toInt());
    const bool changed = changeMaps([&](SketchMaps& maps) {
        flame::Xform* x = targetXform(maps);
        if (!x) return false;
        // A new term goes last, with weight 1.
        x->variations.push_back(flame::makeTerm(id, 1));
        return true;
    });
    if (changed && OnEdited) OnEdited();
    fillFlamePart();
}

void MapsPanel::removeVariation() {
    // The variations table's current row: −1 when none is current, which removes nothing.
    const int row = variations_->currentRow();
    const bool changed = changeMaps([&](SketchMaps& maps) {
        flame::Xform* x = targetXform(maps);
        if (!x || row < 0 || row >= int(x->variations.size())) return false;
        x->variations.erase(x->variations.begin() + row);
        return true;
    });
    if (changed && OnEdited) OnEdited();
    fillFlamePart();
}

void MapsPanel::removePost() {
    const bool changed = changeMaps([&](SketchMaps& maps) {
        flame::Xform* x = targetXform(maps);
        // With no post transform there is nothing to remove, so no change is reported.
        if (!x || !x->post) return false;
        x->post.reset();
        return true;
    });
    if (changed && OnEdited) OnEdited();
    fillFlamePart();
}

void MapsPanel::toggleFinal() {
    // Adds the final transform when there is none and removes it when there is one.
    const bool changed = changeMaps([](SketchMaps& maps) {
        if (!maps.isFlame()) return false;
        auto& finalXform = maps.editableFlame().finalXform;
        if (finalXform) {
            finalXform.reset();
        } else {
            // The final transform that changes nothing: a linear variation of weight 1, identity pre.
            flame::Xform identity;
            identity.variations = {flame::makeTerm(flame::VariationId::Linear, 1)};
            // Colour speed 0 leaves a point's colour as it was.
            identity.colorSpeed = 0;
            finalXform = identity;
        }
        return true;
    });
    if (changed && OnEdited) OnEdited();
    fillFlamePart();
}

// Placement ------------------------------------------------------------------------------------------

namespace {

// Stores the offset of the panel's frame from the owner's frame, so the remembered place moves
// with the owner.
const QString kPlaceKey = QStringLiteral("maps/offset"); // the panel's top-left from the owner's

} // namespace

// A remembered place is reused only when it lies wholly on the owner's screen and clear of the
// owner. Otherwise the right, below and left of the owner are tried in turn. If none fits, the
// panel goes right of the owner at full size, even off screen.
void MapsPanel::placeBesideOwner() {
    const QRect frame = owner_->frameGeometry();
    const QScreen* screen = owner_->screen() ? owner_->screen() : QGuiApplication::primaryScreen();
    // With no screen, a 65536-pixel square stands for the room.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    // The window frame's extra size around the panel's client area (none before it was first shown).
    const QSize decoration = frameGeometry().size() - size();
    const auto clear = [&](const QRect& place) { return room.contains(place) && !place.intersects(frame); };

    const QVariant remembered = TForm1::settings().value(kPlaceKey);
    const QRect user(frame.topLeft() + remembered.toPoint(), frameGeometry().size());
    QRect place;
    if (remembered.isValid() && clear(user)) {
        place = user;
    } else {
        // Right of the window, else below it, else left of it: each as large as the panel is, or as the
        // room there allows down to a usable size.
        constexpr int kGap = 8;
        const QSize wanted = frameGeometry().size();
        // The smallest usable client area is at least 320 × 160, plus the frame.
        const QSize smallest = minimumSizeHint().expandedTo(QSize(320, 160)) + decoration;
        // From 8 pixels right of the owner to the room's right edge. For example, an owner frame
        // ending at x = 999 in a room ending at 1919 gives x from 1008 to 1919, 912 wide, so an
        // 830-wide panel fits whole.
        const QRect right(QPoint(frame.right() + 1 + kGap, frame.top()),
                          QPoint(room.right(), std::min(room.bottom(), frame.top() + wanted.height() - 1)));
        const QRect below(QPoint(frame.left(), frame.bottom() + 1 + kGap),
                          QPoint(std::min(room.right(), frame.left() + wanted.width() - 1), room.bottom()));
        const QRect left(
            QPoint(std::max(room.left(), frame.left() - kGap - wanted.width()), frame.top()),
            QPoint(frame.left() - 1 - kGap, std::min(room.bottom(), frame.top() + wanted.height() - 1)));
        place = QRect(right.topLeft(), wanted);
        for (const QRect& candidate : {right, below, left}) {
            // Kept at the candidate's top-left, shrunk to the candidate's size where the room is
            // smaller.
            const QRect fitted(candidate.topLeft(), wanted.boundedTo(candidate.size()));
            if (fitted.width() >= smallest.width() && fitted.height() >= smallest.height() && clear(fitted)) {
                place = fitted;
                break;
            }
        }
    }
    // placing_ keeps moveEvent from saving this move as the user's choice.
    placing_ = true;
    // resize takes the client size, so the frame's extra size comes off.
    resize(place.size() - decoration);
    move(place.topLeft());
    placing_ = false;
}

bool MapsPanel::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Plain keys, Shift included, such as Delete, H, R or the arrows, are window-wide
        // shortcuts. Claiming them here lets them edit the panel's cells instead. Ctrl, Alt or
        // Meta keys, and F1, still reach the shortcuts.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            key->key() != Qt::Key_F1) {
            event->accept(); // delivered to the focused control as a key press instead
            return true;
        }
    }
    return QWidget::event(event);
}

void MapsPanel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Only moves the user makes while the panel shows are remembered.
    if (!placing_ && isVisible()) rememberPlace();
}

void MapsPanel::rememberPlace() {
    // The offset is read back by placeBesideOwner the next time the panel is placed.
    TForm1::settings().setValue(kPlaceKey, frameGeometry().topLeft() - owner_->frameGeometry().topLeft());
}

} // namespace qm
