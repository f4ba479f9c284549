#pragma once

#include <QDate>
#include <QLineEdit>
#include <QWidget>

class QCalendarWidget;
class QToolButton;

// The masked date box users of such programs know: digits fill dd/mm/aaaa from the left (typed
// with or without the slashes), Ctrl+A, Backspace and Delete work as in any edit box, and the
// button beside it opens a calendar. A date that does not exist or is incomplete is no date:
// date() gives an invalid QDate, never another day.
class TCampoData : public QWidget {
    Q_OBJECT
public:
    explicit TCampoData(QWidget* pai = nullptr);

    QDate date() const;
    void setDate(const QDate& data);
    QString text() const;
    QLineEdit* Edicao() const { return m_edicao; }
    QToolButton* BotaoCalendario() const { return m_botao; }
    QCalendarWidget* Calendario() const { return m_calendario; }
    void AbrirCalendario();

signals:
    // The text changed; the date may be invalid
    void dateChanged(const QDate& data);

private:
    QLineEdit* m_edicao;
    QToolButton* m_botao;
    QCalendarWidget* m_calendario;
};

// The edit line of TCampoData: entering it (by click or Tab) selects the whole date, so that the
// digits typed next replace it from the left.
class TEdicaoData : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdicaoData(QWidget* pai = nullptr);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_entrando = false;
};
