#include "widgets/bannerview.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

TBannerView::TBannerView(QWidget* AParent) : QLabel(AParent) {
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(this, &QLabel::linkActivated, this,
            [this](const QString& ALink) { emit NewWindowRequested(QUrl(ALink)); });
}

void TBannerView::Navigate(const QUrl& AUrl) {
    if (FReply) {
        FReply->disconnect(this);
        FReply->abort();
        FReply->deleteLater();
    }
    QNetworkRequest request(AUrl);
    request.setTransferTimeout(TimeoutMs);
    FReply = FNetwork.get(request);
    QNetworkReply* reply = FReply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { ReplyFinished(reply); });
}

void TBannerView::ReplyFinished(QNetworkReply* AReply) {
    AReply->deleteLater();
    const bool ok = AReply->error() == QNetworkReply::NoError;
    if (ok) {
        const QByteArray page = AReply->readAll();
        // The page says its own code page (a byte-order mark, a meta tag); else it is taken for UTF-8.
        QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
        setText(decoder.isValid() ? decoder.decode(page) : QString::fromUtf8(page));
    } else {
        clear();
    }
    emit NavigateComplete(ok);
}
