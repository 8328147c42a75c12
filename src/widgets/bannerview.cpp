#include "widgets/bannerview.h"

#include <QFile>
#include <QStringDecoder>

#include "widgets/pagefetch.h"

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

TBannerView::~TBannerView() = default;

void TBannerView::DropFetch() {
    if (FFetch) FFetch->Drop();
}

void TBannerView::Navigate(const QUrl& AUrl) {
    DropFetch();
    FPageUrl = AUrl;
    if (!FFetch) FFetch = TPageFetch::Load();
    if (!FFetch) {
        // As a page that does not come: from the event loop.
        QMetaObject::invokeMethod(
            this, [this] { FetchFinished(false, {}); }, Qt::QueuedConnection);
        return;
    }
    FFetch->Get(AUrl, TimeoutMs, [this](bool AOk, const QByteArray& APage) { FetchFinished(AOk, APage); });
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

void TBannerView::FetchFinished(bool AOk, const QByteArray& APage) {
    if (AOk)
        ShowHtml(APage);
    else
        clear();
    emit NavigateComplete(AOk);
}

void TBannerView::ShowHtml(const QByteArray& APage) {
    // The page says its own code page (a byte-order mark, a meta tag); else it is taken for UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(APage);
    setText(decoder.isValid() ? decoder.decode(APage) : QString::fromUtf8(APage));
}
