#include "ui/common/CampoData.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace {
const QString kFormato = QStringLiteral("dd/MM/yyyy");
}

TEdicaoData::TEdicaoData(QWidget* pai) : QLineEdit(pai) {
    setInputMask(QStringLiteral("99/99/9999;_"));
}

void TEdicaoData::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    m_entrando = true;
    // after Qt has placed the cursor for the click or the Tab
    QTimer::singleShot(0, this, [this] {
        selectAll();
        m_entrando = false;
    });
}

void TEdicaoData::mousePressEvent(QMouseEvent* e) {
    // a click selects the whole date when entering the box or when the date is complete, so that
    // the digits typed next replace it from the left; into a date being typed it places the cursor
    const bool selecionar = !hasFocus() || m_entrando || !text().contains(QLatin1Char('_'));
    QLineEdit::mousePressEvent(e);
    if (selecionar)
        selectAll();
}

void TEdicaoData::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (t == QLatin1String("/")) {
        // a typed slash goes to the next part of the date; right after one it is already there
        const QString d = displayText();
        const int p = cursorPosition();
        if (!(p > 0 && d.at(p - 1) == QLatin1Char('/'))) {
            const int proxima = d.indexOf(QLatin1Char('/'), p);
            if (proxima >= 0)
                setCursorPosition(proxima + 1);
        }
        e->accept();
        return;
    }
    if (t.size() == 1 && t[0].isDigit() && hasSelectedText() && selectedText() == text()) {
        // a digit over the whole date starts a new one from the left
        setText(QString());
        setCursorPosition(0);
    }
    QLineEdit::keyPressEvent(e);
}

TCampoData::TCampoData(QWidget* pai) : QWidget(pai) {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_edicao = new TEdicaoData(this);
    m_edicao->setObjectName("edData");
    m_botao = new QToolButton(this);
    m_botao->setObjectName("btCalendario");
    m_botao->setArrowType(Qt::DownArrow);
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->setToolTip(QStringLiteral("Calendário"));
    lay->addWidget(m_edicao, 1);
    lay->addWidget(m_botao);
    setFocusProxy(m_edicao);

    m_calendario = new QCalendarWidget(this);
    m_calendario->setObjectName("calendario");
    m_calendario->setWindowFlags(Qt::Popup);
    m_calendario->setGridVisible(true);
    m_calendario->hide();

    connect(m_edicao, &QLineEdit::textChanged, this, [this] { emit dateChanged(date()); });
    connect(m_botao, &QToolButton::clicked, this, [this] { AbrirCalendario(); });
    connect(m_calendario, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        setDate(d);
        m_calendario->hide();
        m_edicao->setFocus();
    });
}

QDate TCampoData::date() const { return QDate::fromString(m_edicao->text(), kFormato); }

void TCampoData::setDate(const QDate& data) { m_edicao->setText(data.toString(kFormato)); }

QString TCampoData::text() const { return m_edicao->text(); }

void TCampoData::AbrirCalendario() {
    const QDate atual = date();
    m_calendario->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
    m_calendario->adjustSize();
    m_calendario->move(mapToGlobal(QPoint(0, height())));
    m_calendario->show();
    m_calendario->setFocus();
}
