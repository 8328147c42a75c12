#pragma once

#include <QLineEdit>
#include <QList>
#include <QTimer>

// The box that receives card input, swiped or typed. It keeps the tick count of every change since it was
// last emptied, to tell a reader from a person, and announces a change twice: at once (OnChangeNew) and
// once the text has been still for DelayMillSeconds (OnChangeDelay).
class TSwipeCardEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TSwipeCardEdit(QWidget* AParent = nullptr);

    unsigned DelayMillSeconds() const { return unsigned(FChangedTimer.interval()); }
    void SetDelayMillSeconds(unsigned AMilliseconds) { FChangedTimer.setInterval(int(AMilliseconds)); }

    bool IsInputBySwipeCard() const;
    bool IsInputByKeyboard() const { return !IsInputBySwipeCard(); }
    QString CardCode() const;
    int CardNo() const;
    void ClearTickCountList() { FTickCountList.clear(); }

    // The text has been still for DelayMillSeconds (the timer's handler, called directly by tests).
    void ChangedTimerTimer();

signals:
    void OnChangeDelay();
    void OnChangeNew();

private:
    void TextChanged(const QString& AText);

    QList<quint32> FTickCountList;
    QTimer FChangedTimer;
};
