#include "app/Suporte.h"

#include "common/Globais.h"
#include "platform/Plataforma.h"

namespace {

struct TIdentidade_Suporte {
    const char16_t* Serie;
    TQuintara Idt_Sup;
};

// The support machines, by the volume serial of their drive C:.
constexpr TIdentidade_Suporte Identidades[] = {
    {u"1F2E3D4C", 3},   // Adelvo
    {u"2A3B4C5D", 3},   // Adelvo
    {u"6D5E4F3A", 4},   // Tarcilo
    {u"7B8C9D0E", 5},   // Estacao1
    {u"9A0B1C2D", 6},   // Estacao2
    {u"4E5F6A7B", 7},
};

} // namespace

QString Serie_Volume(const QString& Drive)
{
    const std::optional<quint32> Serie = plataforma::Plataforma().Serie_Volume(Drive + QStringLiteral(":\\"));
    if (!Serie)
        return QString();
    return QStringLiteral("%1").arg(*Serie, 8, 16, QLatin1Char('0')).toUpper();
}

bool Reconhece_Suporte()
{
    // One reading serves both the operator name and the identity, so the two
    // can never disagree.
    const QString Serie = Serie_Volume(QStringLiteral("C"));
    Idt_Sup = 0;
    for (const TIdentidade_Suporte& Identidade : Identidades)
        if (Serie == QStringView(Identidade.Serie)) {
            Idt_Sup = Identidade.Idt_Sup;
            break;
        }
    Maq_Sup = Idt_Sup != 0;
    if (Maq_Sup)
        Nme_Usu = QStringLiteral("SUPORTE");
    return Maq_Sup;
}
