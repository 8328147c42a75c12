#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "app/mainform.h"
#include "app/mainmenu.h"
#include "core/ansi.h"
#include "core/clock.h"
#include "model/const.h"
#include "model/sys.h"
#include "platform/ui/shellopen.h"
#include "support/ui/login.h"
#include "support/ui/testglobals.h"
#include "widgets/bannerview.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

// A web server of the test's own: answers every request with APage, or never answers when APage is empty.
class TLocalWebServer {
public:
    explicit TLocalWebServer(QByteArray APage) : FPage(std::move(APage)) {
        FServer.listen(QHostAddress::LocalHost);
        QObject::connect(&FServer, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = FServer.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                Requests << QString::fromLatin1(socket->readAll().split(' ').value(1));
                if (FPage.isEmpty()) return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                              QByteArray::number(FPage.size()) + "\r\nConnection: close\r\n\r\n" + FPage);
                socket->disconnectFromHost();
            });
        });
    }
    QString Address() const { return u"http://127.0.0.1:%1"_s.arg(FServer.serverPort()); }

    QStringList Requests;

private:
    QTcpServer FServer;
    QByteArray FPage;
};

// An address where nobody listens.
QString DeadAddress() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return u"http://127.0.0.1:%1"_s.arg(server.serverPort());
}

// Runs a navigation of the banner; false when it did not end within a second and a half.
bool NavigateAndWait(TBannerView& ABanner, const QString& AUrl, bool& AShown, qint64& AElapsedMs) {
    QSignalSpy done(&ABanner, &TBannerView::NavigateComplete);
    QElapsedTimer timer;
    timer.start();
    ABanner.Navigate(QUrl(AUrl));
    if (!done.wait(1500)) return false;
    AElapsedMs = timer.elapsed();
    AShown = done.first().first().toBool();
    return true;
}

class TOpenedAddresses {
public:
    TOpenedAddresses() {
        SetShellOpenForTests([this](const QString& AAddress) {
            Opened << AAddress;
            return true;
        });
    }
    ~TOpenedAddresses() { SetShellOpenForTests(nullptr); }
    QStringList Opened;
};

}  // namespace

TEST(WebLinks, ToolbarAndNavigationOpenTheVendorsPages) {
    TTestProgramFolder folder;
    TScopedModalHandler handler(LogInAs(0));
    TMainForm form;
    ASSERT_TRUE(form.FormCreate());
    TOpenedAddresses browser;
    form.btnAccessWeb1->click();
    form.btnAccessWeb2->click();
    form.btnUpdate->click();
    TMainMenu menu;
    for (const QString& entry : {u"N6"_s, u"popAboutus"_s}) menu.Find(entry)->OnClick(*menu.Find(entry));
    const QString site = Const->CompanyWebsite;
    EXPECT_EQ(browser.Opened, (QStringList{site, site + u"/_Client/Jump.aspx?ver=160&name=main_teach"_s,
                                           site + u"/_Client/F003Update.aspx?ver=160"_s,
                                           site + u"/_Client/Jump.aspx?ver=160&name=main_MemberManagement"_s,
                                           site + u"/_Client/Jump.aspx?ver=160&name=main_aboutus"_s}));
}

TEST(WebLinks, BannerShowsTheShopInTheAddressAndRefusesEarlyPopups) {
    TTestProgramFolder folder;
    TScopedModalHandler handler(LogInAs(0));
    TMainForm form;
    ASSERT_TRUE(form.FormCreate());
    TLocalWebServer server(
        Ansi::Encode(u"<html><head><meta charset=\"gbk\"></head><body>"
                     u"<a href=\"http://shop.example/\">丽人美甲欢迎您</a></body></html>"));
    Const->CompanyWebsite = server.Address();
    Sys->ClubName = u"Nail Shop 丽人"_s;
    Sys->ClubAddr = u"杭州 1号"_s;
    Sys->ClubTel = u"0571-1234"_s;
    EXPECT_EQ(TMainForm::BannerUrl(), server.Address() +
                                          u"/_Client/F001.aspx?v=100&name=Nail%20Shop%20%C0%F6%C8%CB"
                                          u"&addr=%BA%BC%D6%DD%201%BA%C5&tel=0571-1234"_s);

    TManualClock clock;
    TScopedClock scopedClock(clock);
    clock.Ticks = 5000;
    form.tmrDelayWebNavigateTimer();  // not shown yet: tried again later
    EXPECT_EQ(form.tmrDelayWebNavigate->interval(), 2000);
    form.show();
    QSignalSpy done(form.WebBrowser1, &TBannerView::NavigateComplete);
    form.tmrDelayWebNavigateTimer();
    EXPECT_EQ(form.tmrDelayWebNavigate->interval(), 3600000);
    ASSERT_TRUE(done.wait(1500));
    EXPECT_TRUE(form.WebBrowser1->text().contains(u"丽人美甲欢迎您"_s));
    EXPECT_EQ(server.Requests, QStringList{TMainForm::BannerUrl().mid(server.Address().size())});

    TOpenedAddresses browser;
    clock.Ticks = 5000 + 9999;
    emit form.WebBrowser1->linkActivated(u"http://shop.example/"_s);
    EXPECT_TRUE(browser.Opened.isEmpty());
    clock.Ticks = 5000 + 10000;
    emit form.WebBrowser1->linkActivated(u"http://shop.example/"_s);
    EXPECT_EQ(browser.Opened, QStringList{u"http://shop.example/"_s});
    EXPECT_TRUE(handler.Messages.isEmpty());
}

// Without a network the banner stays empty, says nothing and never holds the window up.
TEST(WebLinks, BannerWithoutANetworkShowsNothingWithinASecond) {
    TLocalWebServer silent{QByteArray()};
    for (const QString& address : {DeadAddress(), silent.Address()}) {
        TScopedModalHandler handler;
        TBannerView banner;
        banner.setText(u"old"_s);
        bool shown = true;
        qint64 elapsed = 0;
        ASSERT_TRUE(NavigateAndWait(banner, address + u"/_Client/F001.aspx"_s, shown, elapsed))
            << address.toStdString();
        EXPECT_FALSE(shown);
        EXPECT_LE(elapsed, TBannerView::TimeoutMs + 300);
        EXPECT_TRUE(banner.text().isEmpty());
        EXPECT_TRUE(handler.Messages.isEmpty());
    }
}
