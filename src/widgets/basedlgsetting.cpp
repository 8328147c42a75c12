/*
 * Builds the settings frame: a fixed-width tree on the left, a tab widget with its tab bar hidden
 * on the right, and the two buttons below. A derived dialog adds its pages to PageControlMain and
 * then calls BuildPageTree, which makes the tree from those pages. From then on, each change of
 * the current tree node goes through ShowPageOfNode, which shows that node's page.
 */
#include "widgets/basedlgsetting.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "widgets/pagecontroltree.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int MenuWidth = 150;

}  // namespace

TBaseDlgSetting::TBaseDlgSetting(QWidget* AParent) : QDialog(AParent) {
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    tvMenu = new QTreeWidget;
    tvMenu->setHeaderHidden(true);
    tvMenu->setRootIsDecorated(false);
    tvMenu->setItemsExpandable(false);
    tvMenu->setExpandsOnDoubleClick(false);
    tvMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvMenu->setMouseTracking(true);
    tvMenu->setFixedWidth(MenuWidth);
    PageControlMain = new QTabWidget;
    // The tree chooses the page; the tabs would only repeat it.
    PageControlMain->tabBar()->hide();
    pnlMain = new QWidget;
    auto* main = new QHBoxLayout(pnlMain);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(tvMenu);
    main->addWidget(PageControlMain, 1);

    btnOK = new QPushButton(u"确 定"_s);
    btnCancel = new QPushButton(u"取 消"_s);
    // Neither button becomes the default on focus, so Enter typed in a page's box presses neither
    // of them.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    pnlOKCancel = new QWidget;
    auto* buttons = new QHBoxLayout(pnlOKCancel);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlMain, 1);
    layout->addWidget(pnlOKCancel);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvMenu, &QTreeWidget::currentItemChanged, this, &TBaseDlgSetting::ShowPageOfNode);
}

void TBaseDlgSetting::BuildPageTree() {
    TPageControlTree(tvMenu).BuildTreeByPageControl(PageControlMain);
    const QIcon pageIcon = style()->standardIcon(QStyle::SP_FileIcon);
    // Every node, group or page alike, gets the same file icon.
    for (QTreeWidgetItemIterator it(tvMenu); *it; ++it) (*it)->setIcon(0, pageIcon);
    tvMenu->expandAll();
    // Shows the page of whichever node is current once the tree exists; with no current node
    // nothing changes.
    ShowPageOfNode();
}

void TBaseDlgSetting::ShowPageOfNode() {
    QTreeWidgetItem* node = tvMenu->currentItem();
    if (!node) return;
    if (QWidget* page = TPageControlTree::PageOf(node)) {
        PageControlMain->setCurrentWidget(page);
        return;
    }
    // A group stands for its first page.
    if (node->childCount() > 0) tvMenu->setCurrentItem(node->child(0));
}
