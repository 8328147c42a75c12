#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

// One step of a wizard: a page of the wizard's tab widget.
class TStep {
public:
    TStep(QTabWidget* APageControl, QWidget* APage, const QString& ATitle);

    QWidget* Sheet() const { return FPage; }
    QString Title;
    bool Visible() const;
    void SetVisible(bool AVisible);
    void SetCaption(const QString& ACaption);

private:
    QTabWidget* FPageControl;
    QWidget* FPage;
};

using TStepList = std::vector<std::unique_ptr<TStep>>;

// Leads through the pages of a tab widget one at a time: only the current page's tab is shown, and the
// previous, next and finish buttons are enabled as the position allows. A handler may refuse a change.
class TStepManager : public QObject {
    Q_OBJECT
public:
    using TOnChanging = std::function<void(int AOldIndex, int ANewIndex, bool& AAllowChange)>;
    using TOnChanged = std::function<void(int AOldIndex, int ANewIndex)>;

    explicit TStepManager(QObject* AOwner = nullptr);

    QPushButton* ButtonPre = nullptr;
    QPushButton* ButtonNext = nullptr;
    QPushButton* ButtonFinish = nullptr;  // optional, like the labels
    QLabel* LabelProgress = nullptr;
    QLabel* LabelTitle = nullptr;

    TOnChanging OnChanging;
    TOnChanged OnChanged;
    // Raised only on a move forward by one into the step of that index (1 to 4).
    std::array<TOnChanging, 5> OnChangingTo;
    std::array<TOnChanged, 5> OnChangedTo;

    // Makes a step of every page, hides every tab but the first and shows the first step.
    void BindPageControl(QTabWidget* APageControl);
    bool NextStep() { return ChangeStep(FStepIndex, FStepIndex + 1); }
    bool PreStep() { return ChangeStep(FStepIndex, FStepIndex - 1); }
    void UpdateStatus();

    int StepIndex() const { return FStepIndex; }
    const TStepList& StepList() const { return FStepList; }
    // "□■□": one square per step, the current one filled.
    static QString ProgressText(int AStepIndex, int ACount);

private:
    bool ChangeStep(int AOldIndex, int ANewIndex);
    bool IsStepIndex(int AIndex) const { return AIndex >= 0 && AIndex < int(FStepList.size()); }
    void ShowStep(int AIndex, bool AVisible);
    static bool IsForwardByOneInto(int AOldIndex, int ANewIndex, size_t AEventCount);

    int FStepIndex = -1;
    TStepList FStepList;
};
