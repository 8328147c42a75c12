#include "captions/langresource.h"

#include <QFile>

#include "core/ansi.h"

using namespace Qt::StringLiterals;

// The resources live in the static salon_core library, which the linker drops unless they are asked for.
static void InitCaptionResources() {
    Q_INIT_RESOURCE(resources);
}

QString TLangResource::ReadText(const QString& AResName, const QString& AResType) {
    // Tables of type LANG are text files named after the resource in lower case, so names match in any case.
    if (AResType.compare(u"LANG"_s, Qt::CaseInsensitive) != 0) return {};
    InitCaptionResources();
    QFile file(u":/"_s + AResName.toLower() + u".txt"_s);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Ansi::Decode(file.readAll());
}
