/*
 * Shows short hints as frames placed over a control, each with a word-wrapped bold label and, for
 * some icon flags, an icon to its left. A hint is placed by reparenting it to the control's parent
 * and giving it a rectangle in that parent's coordinates, then shown at once and repainted. Its
 * single-shot timer hides it and schedules its deletion, so each hint owns its own lifetime. The
 * static T_ShowPanel family builds a new hint per call and positions it from the control's
 * geometry; the SetPosition members place an existing one. Over a tree view the width of its
 * header's sections can take the place of the control's width.
 */
#include "widgets/fadeouthintpanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <optional>

#include "core/messagesink.h"
#include "widgets/fonts.h"
#include "widgets/noskinlabel.h"

using namespace Qt::StringLiterals;

// The icons live in salon_core's resources, which a static library registers only when asked (asking
// again does nothing).
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

namespace {

constexpr int BorderWidth = 5;
// Columns this much narrower than their list leave empty space; the hint then keeps to the columns.
constexpr int ColumnsSlack = 80;
// A hint larger than its control is made this much smaller than the control.
constexpr int ShrinkMargin = 20;

// Flags other than the three handled give a null pixmap, which ShowHintText reads as "no icon".
QPixmap IconOf(int AIconFlag) {
    InitResources();
    switch (AIconFlag) {
        case MB_ICONERROR:
            return QPixmap(u":/icons/Stop_Ico.png"_s);
        case MB_ICONWARNING:
            return QPixmap(u":/icons/Warning_Ico.png"_s);
        case MB_ICONINFORMATION:
            return QPixmap(u":/icons/Information_Ico.png"_s);
        default:
            return {};
    }
}

// Our list views are tree views in report mode: their columns are the header's sections.
std::optional<int> ColumnsWidth(const QWidget* AControl) {
    // The header's length is the sum of its section sizes, the width the columns actually take.
    if (const auto* list = qobject_cast<const QTreeView*>(AControl)) return list->header()->length();
    return std::nullopt;
}

int CentredOffset(int AOuter, int AInner) {
    // A negative result, when the inner size is larger, places the hint left of or above the outer
    // one. For example, an outer width of 300 and an inner width of 200 give 50.
    return (AOuter - AInner) / 2;
}

}  // namespace

TFadeOutHintPanel::TFadeOutHintPanel(QWidget* AParent)
    : QFrame(AParent),
      FTimer(new QTimer(this)),
      FImage(new QLabel(this)),
      FLabel(new TCustomNoSkinLabel({}, this)) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    FImage->setObjectName(u"FImage"_s);
    FLabel->setObjectName(u"FLabel"_s);

    FImage->setAlignment(Qt::AlignCenter);
    // One pixel keeps the image column almost empty, so the label gets the width until an icon is
    // shown.
    FImage->setFixedWidth(1);

    QFont font = SongTiFont(9);
    font.setBold(true);
    FLabel->setFont(font);
    FLabel->SetFontColor(Qt::black);
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setWordWrap(true);

    auto* layout = new QHBoxLayout(this);
    // No size constraint lets the geometry given by PlaceOver stand instead of being adjusted to
    // the layout's size hints.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    layout->setSpacing(0);
    layout->addWidget(FImage);
    layout->addWidget(FLabel, 1);

    // Single shot: one timeout ends the hint, and a later ShowHintText restarts the same timer.
    FTimer->setSingleShot(true);
    connect(FTimer, &QTimer::timeout, this, &TFadeOutHintPanel::OnTimer);
}

QString TFadeOutHintPanel::Caption() const {
    return FLabel->text();
}

void TFadeOutHintPanel::SetColor(const QColor& AColor) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, AColor);
    setPalette(colours);
}

void TFadeOutHintPanel::SetPosition_Center(QWidget* ABaseControl, int AWidth, int AHeight) {
    int availableWidth = ABaseControl->width();
    const std::optional<int> columns = ColumnsWidth(ABaseControl);
    // A control 400 wide with columns 250 wide uses 250, since 250 + 80 is less than 400. With
    // columns 350 wide, 430 is not less, so the whole width is used.
    if (columns && *columns + ColumnsSlack < ABaseControl->width()) availableWidth = *columns;
    // Continuing the example, a requested width of 300 exceeds 250 and becomes 230, placed (400 -
    // 230) / 2 = 85 pixels from the control's left edge.
    const int width = AWidth > availableWidth ? availableWidth - ShrinkMargin : AWidth;
    const int height = AHeight > ABaseControl->height() ? ABaseControl->height() - ShrinkMargin : AHeight;
    // Centred on the whole control, even when the width was limited by its columns.
    PlaceOver(ABaseControl,
              QRect(ABaseControl->x() + CentredOffset(ABaseControl->width(), width),
                    ABaseControl->y() + CentredOffset(ABaseControl->height(), height), width, height));
}

void TFadeOutHintPanel::SetPosition_Full(QWidget* AMaskControl) {
    PlaceOver(AMaskControl, QRect(QPoint(0, 0), AMaskControl->size()));
}

void TFadeOutHintPanel::ShowHintText(const QString& AText, int AMillSecond, int AIconFlag) {
    const QPixmap icon = IconOf(AIconFlag);
    if (!icon.isNull()) {
        FImage->setPixmap(icon);
        // The image area is made as wide as the panel is tall, so the geometry should be set
        // before this call; ShowNew places the panel first for that reason. Once an icon has been
        // shown, the label stays left-aligned.
        FImage->setFixedWidth(height());
        FLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    FLabel->setText(AText);
    // Reparenting hides a widget, so show is needed even for a hint that was visible before it was
    // placed.
    show();
    // Painted now: the caller may keep the program busy before the event loop runs again.
    repaint();
    FTimer->start(AMillSecond);
}

void TFadeOutHintPanel::ShowInformationText(const QString& AText, int AMillSecond) {
    ShowHintText(AText, AMillSecond, MB_ICONINFORMATION);
}

void TFadeOutHintPanel::ShowStopText(const QString& AText, int AMillSecond) {
    ShowHintText(AText, AMillSecond, MB_ICONERROR);
}

void TFadeOutHintPanel::ShowWarningText(const QString& AText, int AMillSecond) {
    ShowHintText(AText, AMillSecond, MB_ICONWARNING);
}

TFadeOutHintPanel* TFadeOutHintPanel::T_ShowPanel(QWidget* AMaskControl, int AWidth, int AHeight,
                                                  const QString& AText, int AMillSeconds) {
    // No shrinking: a hint larger than the control overhangs it evenly on both sides.
    const QRect geometry(AMaskControl->x() + CentredOffset(AMaskControl->width(), AWidth),
                         AMaskControl->y() + CentredOffset(AMaskControl->height(), AHeight), AWidth, AHeight);
    return ShowNew(AMaskControl, geometry, AText, AMillSeconds);
}

TFadeOutHintPanel* TFadeOutHintPanel::T_ShowPanel(QWidget* AMaskControl, const QString& AText,
                                                  int AMillSeconds) {
    return T_ShowPanel(AMaskControl, AMaskControl->width(), AMaskControl->height(), AText, AMillSeconds);
}

TFadeOutHintPanel* TFadeOutHintPanel::T_ShowPanel_Center(QWidget* AMaskControl, int AWidth, int AHeight,
                                                         const QString& AText, int AMillSeconds) {
    const std::optional<int> columns = ColumnsWidth(AMaskControl);
    // The horizontal offset is taken over the columns' width from the control's left edge, so a
    // narrow set of columns pulls the hint to the left.
    const int availableWidth = columns ? std::min(*columns, AMaskControl->width()) : AMaskControl->width();
    const QRect geometry(AMaskControl->x() + CentredOffset(availableWidth, AWidth),
                         AMaskControl->y() + CentredOffset(AMaskControl->height(), AHeight), AWidth, AHeight);
    return ShowNew(AMaskControl, geometry, AText, AMillSeconds);
}

TFadeOutHintPanel* TFadeOutHintPanel::T_ShowPanel_Full(QWidget* AMaskControl, const QString& AText,
                                                       int AMillSeconds) {
    // The rectangle starts at the parent's origin, not at the control's position.
    return ShowNew(AMaskControl, QRect(QPoint(0, 0), AMaskControl->size()), AText, AMillSeconds);
}

void TFadeOutHintPanel::OnTimer() {
    FTimer->stop();
    hide();
    // deleteLater lets the timeout handler return before the panel that owns the timer is deleted.
    deleteLater();
}

void TFadeOutHintPanel::PlaceOver(QWidget* AControl, const QRect& AGeometry) {
    // After this the panel shares the control's coordinate system, so the control's x and y can be
    // used directly; raise puts it above its siblings, the control among them.
    setParent(AControl->parentWidget());
    setGeometry(AGeometry);
    raise();
}

TFadeOutHintPanel* TFadeOutHintPanel::ShowNew(QWidget* AControl, const QRect& AGeometry, const QString& AText,
                                              int AMillSeconds) {
    // Created without a parent, since PlaceOver gives it one; flag 0 makes IconOf return a null
    // pixmap, so no icon is shown.
    auto* panel = new TFadeOutHintPanel;
    panel->PlaceOver(AControl, AGeometry);
    panel->ShowHintText(AText, AMillSeconds, 0);
    return panel;
}
