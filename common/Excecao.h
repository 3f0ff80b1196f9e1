#pragma once
// Failures travel as exceptions that carry a text, as the ERP's code base does.
// `Exception::Message` is what handlers append to the operator's report.

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString Msg) : Message(std::move(Msg)), Utf8(Message.toUtf8()) {}
    const char* what() const noexcept override { return Utf8.constData(); }

    QString Message;

private:
    QByteArray Utf8;
};

// A statement the database refused; the message is the database's own ("ORA-00942: ...").
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A text that does not convert (hexadecimal pair, integer text, field type).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The text of any exception: our own carry it as Message, the library's in what().
inline QString Mensagem_Da_Excecao(const std::exception& Erro)
{
    if (auto* Propria = dynamic_cast<const Exception*>(&Erro))
        return Propria->Message;
    return QString::fromUtf8(Erro.what());
}
