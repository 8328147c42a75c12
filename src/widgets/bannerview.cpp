#include "widgets/bannerview.h"

#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

TBannerView::TBannerView(QWidget* AParent) : QLabel(AParent) {
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // A page is taller and may be wider than the strip: it shows from its top and never widens the window.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    connect(this, &QLabel::linkActivated, this,
            [this](const QString& ALink) { emit NewWindowRequested(FPageUrl.resolved(QUrl(ALink))); });
}

void TBannerView::DropFetch() {
    if (!FReply) return;
    FReply->disconnect(this);
    FReply->abort();
    FReply->deleteLater();
}

void TBannerView::Navigate(const QUrl& AUrl) {
    DropFetch();
    FPageUrl = AUrl;
    QNetworkRequest request(AUrl);
    request.setTransferTimeout(TimeoutMs);
    FReply = FNetwork.get(request);
    QNetworkReply* reply = FReply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { ReplyFinished(reply); });
}

void TBannerView::ShowLocalPage(const QString& AFilePath) {
    DropFetch();
    FPageUrl = QUrl::fromLocalFile(AFilePath);
    QFile page(AFilePath);
    if (page.open(QIODevice::ReadOnly))
        ShowHtml(page.readAll());
    else
        clear();
}

void TBannerView::ReplyFinished(QNetworkReply* AReply) {
    AReply->deleteLater();
    const bool ok = AReply->error() == QNetworkReply::NoError;
    if (ok)
        ShowHtml(AReply->readAll());
    else
        clear();
    emit NavigateComplete(ok);
}

void TBannerView::ShowHtml(const QByteArray& APage) {
    // The page says its own code page (a byte-order mark, a meta tag); else it is taken for UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(APage);
    setText(decoder.isValid() ? decoder.decode(APage) : QString::fromUtf8(APage));
}
