#include "common/Fontes.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

void Carrega_Tahoma()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return;
    for (const char* Arquivo : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(Arquivo));
}

} // namespace

QFont Fonte_Tahoma(int Pixels)
{
    static const bool Carregada = (Carrega_Tahoma(), true);
    Q_UNUSED(Carregada);
    QFont Fonte;
    Fonte.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    Fonte.setPixelSize(Pixels);
    return Fonte;
}
