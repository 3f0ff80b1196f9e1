/*
 * Writes the installation's backup and restore kit as seven text files in the data folder, built
 * from the installation text, the future version and the backup folder read from the database.
 * Prepara_Backup fills one TKit, then walks Arquivos_Do_Kit in order, asks each entry's lambda for
 * its lines and hands them to Grava. The lines come from Compoe_Linha, which turns a kind of line
 * and a prefix into batch or parameter text. Restore and script lines carry the "rem " prefix, so
 * both files are written inactive. A failure shows the file being written and ends the
 * application.
 */
#include "backup/Prepara_Backup.h"

#include "common/Arquivo_Texto.h"
#include "common/Excecao.h"
#include "common/Funcoes.h"
#include "common/Mensagens.h"
#include "data/Data_Module.h"
#include "platform/Plataforma.h"

#include <QStringList>
#include <functional>

namespace {

// Where the kit lives and what it names.
const QString Pst_Dados = QStringLiteral("C:\\Quintara\\Dados\\");
const QString Pst_Dump = QStringLiteral("C:\\app\\quintara\\product\\21c\\admin\\XE\\dpdump\\");
const QString Arq_Dump = QStringLiteral("X.DMP");
const QString Arq_Parametros = QStringLiteral("Parametros");
const QString Arq_Script = QStringLiteral("Drop_Create_User.sql");
const QString Sub_Pasta_Backup = QStringLiteral("\\Quintara\\");
const QString Extensao_Dump = QStringLiteral(".DMP");
const QString Comentario = QStringLiteral("rem ");

// Nardelvo also copies every daily dump to its backup server.
constexpr TQuintara Ins_Segunda_Copia = 23;
const QString Pst_Segunda_Copia = QStringLiteral("\\\\NARDELVO-BKP\\Backup\\Quintara\\");

const QStringList Linhas_Parametros = {
    QStringLiteral("USERID=SYSTEM/KAPROV"), QStringLiteral("DIRECTORY=DATA_PUMP_DIR"),
    QStringLiteral("DUMPFILE=X.DMP"),       QStringLiteral("SCHEMAS=VERGALIA"),
    QStringLiteral("GRANTS=Y"),
};

const QStringList Linhas_Script = {
    QStringLiteral("SYSTEM/KAPROV"),
    QStringLiteral("ALTER SESSION SET \"_ORACLE_SCRIPT\" = TRUE;"),
    QStringLiteral("DROP USER VERGALIA CASCADE;"),
    QStringLiteral("CREATE USER VERGALIA IDENTIFIED BY VELUDOS DEFAULT TABLESPACE USERS TEMPORARY TABLESPACE TEMP "
                   "QUOTA UNLIMITED ON USERS;"),
    QStringLiteral("GRANT DBA TO VERGALIA;"),
    QStringLiteral("EXIT;"),
};

const QString Txt_Falha = QStringLiteral(
    "BACKUP/RESTORE\r\n\r\nNão foi possivel localizar, alterar ou criar este arquivo de Backup/Restore!\r\n\r\n");

// The kinds of line, TQuintara ordinals without a text.
constexpr TQuintara Lin_Sqlplus = 209;
constexpr TQuintara Lin_Expdp = 210;
constexpr TQuintara Lin_Impdp = 211;
constexpr TQuintara Lin_Pausa = 212;
constexpr TQuintara Lin_Copia_Backup = 213;
constexpr TQuintara Lin_Copia_Restore = 214;
constexpr TQuintara Lin_Fixa = 215;

// Filled once by Prepara_Backup and passed unchanged to every file's line builder.
struct TKit {
    QString Pst_Backup;    // {B}
    QString Pst_Segunda;   // {S}, empty but for one installation
    QString Instalacao;    // {N}
    QString Versao;        // {V}
};

QString Entre_Aspas(const QString& Texto)
{
    return QLatin1Char('"') + Texto + QLatin1Char('"');
}

QString Copia(const QString& Origem, const QString& Destino)
{
    return QStringLiteral("COPY /y ") + Entre_Aspas(Origem) + QLatin1Char(' ') + Entre_Aspas(Destino);
}

// One line of the kit, or two for a backup copy with a second folder.
QStringList Compoe_Linha(const TKit& Kit, TQuintara Tipo, const QString& Prefixo, const QString& Origem = QString(),
                         const QString& Destino = QString(), const QString& Pst_Segunda = QString())
{
    // The prefix applies to every kind but Lin_Copia_Backup, whose copies are never commented out.
    // A kind not listed here returns an empty list.
    switch (Tipo) {
    case Lin_Sqlplus:
        return {Prefixo + QStringLiteral("SQLPLUS @") + Arq_Script};
    case Lin_Expdp:
        return {Prefixo + QStringLiteral("EXPDP parfile=") + Arq_Parametros};
    case Lin_Impdp:
        return {Prefixo + QStringLiteral("IMPDP parfile=") + Arq_Parametros};
    case Lin_Pausa:
        return {Prefixo + QStringLiteral("PAUSE")};
    case Lin_Copia_Backup: {
        QStringList Linhas{Copia(Pst_Dump + Origem, Kit.Pst_Backup + Destino)};
        // Only the three daily files pass a second folder, and it is set for one installation
        // only, so elsewhere each backup file holds a single copy line.
        if (!Pst_Segunda.isEmpty())
            Linhas.append(Copia(Pst_Dump + Origem, Pst_Segunda + Destino));
        return Linhas;
    }
    case Lin_Copia_Restore:
        // Brings the X.DMP kept in the backup folder back into the dump folder, under the same
        // name the import's parameter file reads.
        return {Prefixo + Copia(Kit.Pst_Backup + Origem, Pst_Dump + Origem)};
    case Lin_Fixa:
        return {Prefixo};
    }
    return {};
}

QStringList Linhas_Backup(const TKit& Kit, const QString& Dump, const QString& Pst_Segunda)
{
    // The export comes before its copy, so the copy takes the X.DMP just written. For installation
    // AB12, 1-Manha.bat gives COPY /y "<dump folder>X.DMP" "<Pst_Backup>AB12-1M.DMP".
    return Compoe_Linha(Kit, Lin_Expdp, QString()) + Compoe_Linha(Kit, Lin_Copia_Backup, QString(), Arq_Dump, Dump, Pst_Segunda);
}

QStringList Linhas_Fixas(const TKit& Kit, const QString& Prefixo, const QStringList& Textos)
{
    QStringList Linhas;
    for (const QString& Texto : Textos)
        Linhas += Compoe_Linha(Kit, Lin_Fixa, Prefixo + Texto);
    return Linhas;
}

struct TArquivo_Kit {
    QString Nome;
    std::function<QStringList(const TKit&)> Linhas;
};

// The seven files, in the order they are written.
const QList<TArquivo_Kit>& Arquivos_Do_Kit()
{
    // Built on first call and kept afterwards. The order decides which files have already been
    // rewritten when a later one fails.
    static const QList<TArquivo_Kit> Arquivos = {
        {Arq_Parametros, [](const TKit& K) { return Linhas_Fixas(K, QString(), Linhas_Parametros); }},
        {QStringLiteral("0-Backup.bat"),
         [](const TKit& K) { return Linhas_Backup(K, K.Versao + '-' + K.Instalacao + Extensao_Dump, QString()); }},
        {QStringLiteral("1-Manha.bat"),
         [](const TKit& K) { return Linhas_Backup(K, K.Instalacao + QStringLiteral("-1M") + Extensao_Dump, K.Pst_Segunda); }},
        {QStringLiteral("2-Tarde.bat"),
         [](const TKit& K) { return Linhas_Backup(K, K.Instalacao + QStringLiteral("-2T") + Extensao_Dump, K.Pst_Segunda); }},
        {QStringLiteral("3-Noite.bat"),
         [](const TKit& K) { return Linhas_Backup(K, K.Instalacao + QStringLiteral("-3N") + Extensao_Dump, K.Pst_Segunda); }},
        {QStringLiteral("0-Restore.bat"),
         [](const TKit& K) {
             // The steps run in this order: bring the dump back, re-create the user, import,
             // pause. Every line starts with "rem ".
             return Compoe_Linha(K, Lin_Copia_Restore, Comentario, Arq_Dump) + Compoe_Linha(K, Lin_Sqlplus, Comentario) +
                    Compoe_Linha(K, Lin_Impdp, Comentario) + Compoe_Linha(K, Lin_Pausa, Comentario);
         }},
        {Arq_Script, [](const TKit& K) { return Linhas_Fixas(K, Comentario, Linhas_Script); }},
    };
    return Arquivos;
}

QString Le_Pst_Bkp()
{
    TFDQuery& Consulta = dm->fdqry_Funcao;
    // Clears the shared query's earlier text before adding this one. The first row's PST_BKP is
    // returned, and the caller appends the kit's subfolder to it.
    Consulta.SQL.Clear();
    Consulta.SQL.Add(QStringLiteral("select PST_BKP from PRM_GER"));
    Consulta.Open();
    return Consulta.FieldByName(QStringLiteral("PST_BKP")).AsString();
}

// Only a to z are raised: accented letters stay as they are.
QString Maiusculas_Ascii(QString Texto)
{
    // For example, "ção1" becomes "çãO1": only the o is raised.
    for (QChar& C : Texto)
        if (C >= u'a' && C <= u'z')
            C = QChar(C.unicode() - u'a' + u'A');
    return Texto;
}

void Grava(const QString& Nome, const QStringList& Linhas)
{
    // The name is joined to the fixed data folder and passed through Caminho_Local before the file
    // is created.
    TArquivo_Texto Arquivo(plataforma::Caminho_Local(Pst_Dados + Nome), TArquivo_Texto::TModo::Cria);
    for (const QString& Linha : Linhas)
        Arquivo.Escreve_Linha(Linha);
    Arquivo.Fecha();
}

} // namespace

void Prepara_Backup(const QString& Ver_Fut, const QString& Ins)
{
    // Kept outside the try so the message can name the file that failed. It is still empty if
    // reading the backup folder throws.
    QString Arquivo_Atual;
    try {
        TKit Kit;
        Kit.Pst_Backup = Le_Pst_Bkp() + Sub_Pasta_Backup;
        // The installation text is converted with StrToTQuintara. Only a match with
        // Ins_Segunda_Copia adds the second copy folder.
        if (StrToTQuintara(Ins) == Ins_Segunda_Copia)
            Kit.Pst_Segunda = Pst_Segunda_Copia;
        Kit.Instalacao = Maiusculas_Ascii(Ins);
        Kit.Versao = Ver_Fut;
        for (const TArquivo_Kit& Arquivo : Arquivos_Do_Kit()) {
            Arquivo_Atual = Arquivo.Nome;
            Grava(Arquivo.Nome, Arquivo.Linhas(Kit));
        }
    } catch (const std::exception& Erro) {
        // Only std::exception is caught. Files written before the failure keep their new contents.
        Mostra_Mensagem(236, Txt_Falha + Arquivo_Atual + QStringLiteral("\r\n\r\n") + Mensagem_Da_Excecao(Erro));
        plataforma::Plataforma().Termina_Aplicacao();
    }
}
