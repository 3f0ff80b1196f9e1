#pragma once
// The run journal: one plain UTF-8 line per event, appended to a file, so
// support can read which statement failed, after how long, on what data
// version. It watches the data module's statements and the engine's steps;
// it is never a second path for SQL. A journal that cannot be written stops
// writing and says so once through Ao_Falhar; the run goes on untouched.
//
// A line: "2026-12-12 17:05:01.123 [4711] evento campo=valor campo="texto"".
// Texts are quoted, with \ " CR and LF written as \\ \" \r \n.

#include "update/Observador_Motor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>

struct TComando_Executado;

class TDiario : public IObservador_Motor {
public:
    // Past Limite bytes, the file becomes Arquivo + ".1" (replacing the one
    // kept before) and a new one starts.
    TDiario(QString Arquivo, qint64 Limite);

    // Told once, with the path and the system's reason, when writing fails.
    std::function<void(const QString& Mensagem)> Ao_Falhar;

    // A text that must never reach the file (the connection's password):
    // wherever it stands as a word, the journal writes asterisks.
    void Oculta(const QString& Segredo);

    const QString& Arquivo() const { return Caminho; }
    bool Falhou() const { return Falha; }

    void Inicio_Programa(const QString& Versao, const QString& Maquina, const QString& Usuario,
                         const QString& Interface);
    void Instalacao(const QString& Empresa, qint32 Versao_Atual, qint32 Versao_Futura);
    void Falha_Inicio(const QString& Mensagem);
    void Comando(const TComando_Executado& Comando);
    // The program's end: its exit code and what became of the run.
    void Fim_Programa(int Codigo);

    // IObservador_Motor
    void Inicio_Execucao() override;
    void Inicio_Passo(int Numero, const QString& Rotulo) override;
    void Fim_Passo(int Numero, bool Erro, const QString& Num_Err) override;
    void Fim_Execucao(bool Erro, const QString& Num_Err) override;

private:
    // Writes one event; every public entry goes through here and nothing escapes it.
    void Registra(const QString& Evento, const QStringList& Campos) noexcept;
    void Escreve(const QByteArray& Linha);
    bool Abre();
    QString Momento();
    void Desiste(const QString& Motivo);
    void Roda();
    QString Texto(const QString& Nome, const QString& Valor) const;

    QString Caminho;
    qint64 Limite;
    QFile Saida;
    qint64 Tamanho = 0;                // of the file, as this journal wrote it
    qint64 Segundo_Formatado = -1;
    QString Segundo_Texto;
    bool Falha = false;
    QList<QRegularExpression> Segredos;

    QElapsedTimer Relogio_Execucao;
    QElapsedTimer Relogio_Passo;
    QString Rotulo_Atual;
    QString Ultimo_Erro_Texto;      // the last statement the database refused, in this run
    QString Ultimo_Erro_Mensagem;
    QString Desfecho = QStringLiteral("nao-executado");
};

// Milliseconds with three decimals, as the journal writes durations.
QString Milissegundos(qint64 Nanossegundos);
