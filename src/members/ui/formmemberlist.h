#pragma once

#include <QDialog>

#include "data/dataset/dataset.h"
#include "members/memberlistquery.h"
#include "members/ui/tvmemberguide_helper.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QTreeWidget;
class TSwipeCardEdit;

// "会员卡列表": every card, narrowed by the guide tree or found by card or keyword, with a button for each
// card operation. A card can be swiped at any time: a key typed outside the search boxes starts the card
// box.
class TFormMemberList : public QDialog {
    Q_OBJECT
public:
    explicit TFormMemberList(QWidget* AParent = nullptr);

    TSwipeCardEdit* EditCardCode;
    QPushButton* btnSwipeFind;
    QLineEdit* EditKey;
    QPushButton* btnKeyFind;
    QTreeWidget* tvMemberGuide;
    QTableView* DBGridMember;
    QPushButton* btnNewMember;
    QPushButton* btnModify;
    QPushButton* btnPassword;
    QPushButton* btnLoss;
    QPushButton* btnChangeCard;
    QPushButton* btnDelete;
    QPushButton* btnPutMoney;
    QPushButton* btnDeduct;
    QPushButton* btnSellPackage;
    QPushButton* btnHistory;
    TDataSet QueryMember;

    void btnSwipeFindClick();
    void btnKeyFindClick();
    void btnNewMemberClick();
    void btnModifyClick();
    void btnPasswordClick();
    void btnDeleteClick();
    // The member of the grid's current row; 0 when the grid is empty.
    int CurrentMemberID() const;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

private:
    QWidget* CreateSearchPage();
    QWidget* CreateButtons();
    void TreeSelectionChanged();
    void SelectFirstNode();
    void OpenList();
    // Reads the next page when the grid is scrolled to its bottom, the one before at its top.
    void FetchAtEdge();
    void FetchEarlierKeepingView();
    // Runs AOperation on the current member; with none, the hint to choose one.
    void WithMember(const std::function<bool(int AMemberID)>& AOperation);
    // Reads the list again on AMemberID; when the node shown does not hold it, on "全部会员".
    void Relocate(int AMemberID);
    bool PreviewKey(QKeyEvent* AEvent);
    bool GoToListEdge(QKeyEvent* AEvent);
    bool RefusedAsUnsearchable(QLineEdit* ABox);

    TMemberListQuery FList;
    TtvMemberGuide_Helper FGuide;
    bool FCaptioned = false;
};
