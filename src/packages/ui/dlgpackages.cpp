/*
 * Catalogue window: the package list is on the left and the edit panel on the right. LoadCatalogue
 * refills FCatalogue and the list. ShowPackage fills the panel and keeps the package in FShown.
 * SavePackage reads the panel through Typed, checks it with TPackageCatalogue::Read and Refusal,
 * saves it, and reloads with it selected. NewPackage clears the selection and shows an empty
 * package with key 0, so the next save inserts a new one.
 */
#include "packages/ui/dlgpackages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/service.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

QString FailureText(const QString& ASentence) {
    // The database's last error, when there is one, is added on its own line under the sentence.
    return AnyDB->LastError().isEmpty() ? ASentence : ASentence + u'\n' + AnyDB->LastError();
}

}  // namespace

TDlgPackages::TDlgPackages(const TServiceList& AServices, QWidget* AParent)
    : TBaseDlgClose(AParent), FServices(AServices) {
    setObjectName(u"DlgPackages"_s);
    setWindowTitle(u"次卡设置"_s);
    setFixedSize(640, 440);
    lstPackages = new QListWidget;
    btnNew = new QPushButton(u"新增"_s);
    btnDelete = new QPushButton(u"删除"_s);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(btnNew);
    listButtons->addWidget(btnDelete);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(u"次卡"_s));
    listColumn->addWidget(lstPackages);
    listColumn->addLayout(listButtons);
    auto* columns = new QHBoxLayout;
    columns->addLayout(listColumn, 2);
    columns->addWidget(NewEditPanel(), 3);
    ContentLayout()->addLayout(columns);
    // With autoDefault off, Enter in an edit box does not press one of these buttons.
    for (QPushButton* button : {btnNew, btnSave, btnDelete}) button->setAutoDefault(false);
    connect(btnNew, &QPushButton::clicked, this, &TDlgPackages::NewPackage);
    connect(btnSave, &QPushButton::clicked, this, &TDlgPackages::SavePackage);
    connect(btnDelete, &QPushButton::clicked, this, &TDlgPackages::DeletePackage);
    connect(lstPackages, &QListWidget::currentRowChanged, this, &TDlgPackages::ShowCurrentRow);
    // Key 0 matches no saved package, so the first row is selected.
    LoadCatalogue(0);
}

QWidget* TDlgPackages::NewEditPanel() {
    EditName = new QLineEdit;
    EditPrice = new QLineEdit;
    EditValidDays = new QLineEdit;
    EditSharedUses = new QLineEdit;
    tblItems = new QTableWidget(0, 2);
    tblItems->setHorizontalHeaderLabels({u"服务项目"_s, u"次数"_s});
    // The service column stretches, and the uses column keeps its width.
    tblItems->horizontalHeader()->setSectionResizeMode(colService, QHeaderView::Stretch);
    tblItems->verticalHeader()->hide();
    tblItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    btnSave = new QPushButton(u"保存"_s);
    auto* panel = new QWidget;
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(u"次卡名称"_s, EditName);
    form->addRow(u"价格（元）"_s, EditPrice);
    form->addRow(u"有效天数"_s, EditValidDays);
    form->addRow(u"共用次数"_s, EditSharedUses);
    form->addRow(
        new QLabel(u"有效天数0表示长期有效；共用次数为0时各项目分别计次，\n"
                   "大于0时所勾选的项目共用这些次数。"_s));
    form->addRow(tblItems);
    form->addRow(btnSave);
    return panel;
}

void TDlgPackages::LoadCatalogue(int AKeepID) {
    if (!TPackageCatalogue::Load(*AnyDB, FCatalogue))
        MsgBox->Show(this, FailureText(u"读取次卡失败！"_s), MB_ICONERROR, QString());
    // The blocker stops clearing and refilling from calling ShowCurrentRow for each change. The
    // call is made once at the end.
    const QSignalBlocker quiet(lstPackages);
    lstPackages->clear();
    // Defaults to the first row, or to the row whose key is AKeepID. An empty catalogue gives -1,
    // which shows a blank package.
    int current = FCatalogue.isEmpty() ? -1 : 0;
    for (int i = 0; i < FCatalogue.size(); ++i) {
        lstPackages->addItem(FCatalogue[i].PackageName);
        if (FCatalogue[i].PackageID == AKeepID) current = i;
    }
    lstPackages->setCurrentRow(current);
    ShowCurrentRow();
}

void TDlgPackages::ShowCurrentRow() {
    const int row = lstPackages->currentRow();
    // A row that is out of range shows an empty, unsaved package.
    ShowPackage(row >= 0 && row < FCatalogue.size() ? FCatalogue[row] : TPackage());
}

// Every service of the catalogue is offered; one the package names that has left the catalogue is shown
// too, so that the owner sees why the package cannot be saved as it is.
void TDlgPackages::ShowPackage(const TPackage& APackage) {
    // FShown keeps the key, so a later save replaces this package instead of inserting one.
    FShown = APackage;
    const bool saved = APackage.PackageID > 0;
    EditName->setText(APackage.PackageName);
    // An unsaved package shows an empty price and 0 valid days.
    EditPrice->setText(saved ? MoneyText(APackage.Price) : QString());
    EditValidDays->setText(saved ? QString::number(APackage.ValidDays) : u"0"_s);
    EditSharedUses->setText(QString::number(APackage.SharedUses));
    QStringList services;
    for (const auto& service : FServices) services << service->ServiceName;
    for (const TPackageItem& item : APackage.Items)
        if (!services.contains(item.ServiceName, Qt::CaseInsensitive)) services << item.ServiceName;
    tblItems->setRowCount(0);
    for (const QString& service : services) {
        const auto item = std::find_if(
            APackage.Items.begin(), APackage.Items.end(),
            [&](const TPackageItem& A) { return A.ServiceName.compare(service, Qt::CaseInsensitive) == 0; });
        const bool given = item != APackage.Items.end();
        const int row = tblItems->rowCount();
        tblItems->insertRow(row);
        auto* name = new QTableWidgetItem(service);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        name->setCheckState(given ? Qt::Checked : Qt::Unchecked);
        tblItems->setItem(row, colService, name);
        tblItems->setItem(
            row, colUses,
            new QTableWidgetItem(given && !APackage.IsShared() ? QString::number(item->Uses) : QString()));
    }
    btnDelete->setEnabled(saved);
}

TTypedPackage TDlgPackages::Typed() const {
    TTypedPackage typed{
        EditName->text(), EditPrice->text(), EditValidDays->text(), EditSharedUses->text(), {}};
    for (int row = 0; row < tblItems->rowCount(); ++row) {
        // Only checked rows become items. A missing uses cell reads as empty text.
        if (tblItems->item(row, colService)->checkState() != Qt::Checked) continue;
        const QTableWidgetItem* uses = tblItems->item(row, colUses);
        typed.Items.append({tblItems->item(row, colService)->text(), uses ? uses->text() : QString()});
    }
    return typed;
}

void TDlgPackages::NewPackage() {
    // Blocked so that deselecting does not run ShowCurrentRow over the empty package shown next.
    const QSignalBlocker quiet(lstPackages);
    lstPackages->setCurrentRow(-1);
    ShowPackage(TPackage());
    EditName->setFocus();
}

void TDlgPackages::SavePackage() {
    // Starting from FShown keeps the key, and Read leaves package unchanged when it refuses.
    TPackage package = FShown;
    QString refusal = TPackageCatalogue::Read(Typed(), package);
    if (refusal.isEmpty()) refusal = TPackageCatalogue::Refusal(package, FServices, FCatalogue);
    if (!refusal.isEmpty()) {
        MsgBox->Show(this, refusal, MB_ICONWARNING, QString());
        return;
    }
    if (!TPackageCatalogue::Save(*AnyDB, package)) {
        MsgBox->Show(this, FailureText(u"保存次卡失败！"_s), MB_ICONERROR, QString());
        return;
    }
    // Save has set the key of a new package, so the reload selects it.
    LoadCatalogue(package.PackageID);
}

// Members who bought the package keep what they bought.
void TDlgPackages::DeletePackage() {
    const int row = lstPackages->currentRow();
    if (row < 0 || row >= FCatalogue.size()) return;
    const TPackage& package = FCatalogue[row];
    if (MsgBox->Show(this, Format(u"删除次卡“%s”？已售出的次卡不受影响。"_s, {package.PackageName}),
                     MB_YESNO | MB_ICONQUESTION, QString()) != IDYES)
        return;
    // The catalogue is reloaded even after a failed delete, so the list matches the database.
    if (!TPackageCatalogue::Delete(*AnyDB, package.PackageID))
        MsgBox->Show(this, FailureText(u"删除次卡失败！"_s), MB_ICONERROR, QString());
    LoadCatalogue(0);
}
