#pragma once

#include "ui/common/ColorGrid.h"
#include "ui/common/ModeloQuery.h"

#include <QHeaderView>
#include <QTableView>
#include <map>
#include <vector>

// Column titles: white on the dark blue title row; a title may be given its own colour.
class TCabecalhoGrade : public QHeaderView {
    Q_OBJECT
public:
    explicit TCabecalhoGrade(QWidget* pai = nullptr);
    QColor CorTitulo(int secao) const;
    void DefinirCorTitulo(int secao, const QColor& cor);
    void PintarTodos(const QColor& cor);

protected:
    void paintSection(QPainter* p, const QRect& r, int secao) const override;

private:
    std::map<int, QColor> m_cores;
    QColor m_padrao = Qt::white;
};

// A read-only, whole-row grid over a query, painted with TColorGrid.
class TGrade : public QTableView {
    Q_OBJECT
public:
    explicit TGrade(QWidget* pai = nullptr);

    void DefinirColunas(std::vector<TColunaGrade> colunas);
    // Binds the grid to a query (nullptr unbinds); the cursor follows the selected row.
    void Vincular(TQuery* query);
    TQuery* Query() const { return m_modelo->Query(); }
    bool TemRegistros() const;
    TModeloQuery* Modelo() const { return m_modelo; }
    TCabecalhoGrade* Cabecalho() const { return m_cabecalho; }
    TDelegateCores* Delegate() const { return m_delegate; }
    // Puts the selection on the query's current record, in the given column (-1: the current one)
    void SeguirCursor(int coluna = -1);
    // Whether the text of the cell does not fit its column (the tooltip then shows it whole)
    bool TextoCortado(const QModelIndex& celula) const;
    int IndiceColuna(const QString& nome) const;
    // The description column takes the width the others leave (never less than its own)
    void AjustarColunaElastica();

signals:
    void tituloClicado(int coluna);
    // Enter on a row (a double click is doubleClicked)
    void enterNaLinha(const QModelIndex& linha);

protected:
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
    void resizeEvent(QResizeEvent* e) override;
    // Enter belongs to the grid, which has no use for it: it does not go on to the page (where the
    // window would take it as "next control" and move to the page's buttons)
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool viewportEvent(QEvent* evento) override;

private:
    std::vector<int> m_larguras;
    int m_elastica = -1;
    TModeloQuery* m_modelo;
    TCabecalhoGrade* m_cabecalho;
    TDelegateCores* m_delegate;
};
