#pragma once

#include <QFrame>

class QLabel;
class QTimer;
class TCustomNoSkinLabel;

// A short-lived hint laid over a control: a coloured panel with an optional icon and one sentence. It
// never blocks input and frees itself when its timer ends, so several hints can be on screen at once.
class TFadeOutHintPanel : public QFrame {
    Q_OBJECT
public:
    explicit TFadeOutHintPanel(QWidget* AParent = nullptr);

    QString Caption() const;
    void SetColor(const QColor& AColor);

    // Over ABaseControl, centred on it, shrunk to fit it (over a list, to fit its columns).
    void SetPosition_Center(QWidget* ABaseControl, int AWidth, int AHeight);
    // Covers AMaskControl's size from the top left corner of its parent.
    void SetPosition_Full(QWidget* AMaskControl);

    // AIconFlag is a message-box icon value: 16 stop, 48 warning, 64 information, anything else none.
    void ShowHintText(const QString& AText, int AMillSecond, int AIconFlag);
    void ShowInformationText(const QString& AText, int AMillSecond);
    void ShowStopText(const QString& AText, int AMillSecond);
    void ShowWarningText(const QString& AText, int AMillSecond);

    // New hints without icon on AMaskControl's parent.
    static TFadeOutHintPanel* T_ShowPanel(QWidget* AMaskControl, int AWidth, int AHeight,
                                          const QString& AText, int AMillSeconds);
    static TFadeOutHintPanel* T_ShowPanel(QWidget* AMaskControl, const QString& AText, int AMillSeconds);
    // Centred over the columns of a list rather than over its whole width; never shrunk.
    static TFadeOutHintPanel* T_ShowPanel_Center(QWidget* AMaskControl, int AWidth, int AHeight,
                                                 const QString& AText, int AMillSeconds);
    static TFadeOutHintPanel* T_ShowPanel_Full(QWidget* AMaskControl, const QString& AText, int AMillSeconds);

    // The timer's handler: the hint is over.
    void OnTimer();

private:
    void PlaceOver(QWidget* AControl, const QRect& AGeometry);
    static TFadeOutHintPanel* ShowNew(QWidget* AControl, const QRect& AGeometry, const QString& AText,
                                      int AMillSeconds);

    QTimer* FTimer;
    QLabel* FImage;
    TCustomNoSkinLabel* FLabel;
};
