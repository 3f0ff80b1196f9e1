#pragma once
// The one error type of the database: an Oracle error, its code and its full
// text. Every refusal the database gives is one; the texts are made in
// Errors.h.

#include <QByteArray>
#include <QString>
#include <exception>

namespace ora {

class Error : public std::exception {
public:
    Error(int code, QString text);            // text is the full "ORA-NNNNN: ..." line
    int code() const { return code_; }
    const QString& text() const { return text_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    int code_;
    QString text_;
    QByteArray utf8_;
};

} // namespace ora
