#include "print/PintorRelatorio.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Texto.h"
#include "print/FonteRelatorio.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <exception>
#include <optional>

namespace relatorios {

namespace {

// Windows-1252 to QString; the common Latin-1 case without a detour through UTF-8. A line break or
// tab inside a text of the ERP (a description, a name) becomes a blank: a text is drawn on one line,
// and what followed the break would be lost.
QString Q(std::string cp1252) {
    texto::ControlesEmBranco(cp1252);
    const bool latin1 =
        std::none_of(cp1252.begin(), cp1252.end(), [](unsigned char c) { return c >= 0x80 && c <= 0x9F; });
    return latin1 ? QString::fromLatin1(cp1252.data(), static_cast<qsizetype>(cp1252.size()))
                  : QString::fromStdString(texto::Cp1252ParaUtf8(cp1252));
}

// The report's fonts on one device, with the widths of the texts already measured (the same values
// come back on every row: models, rates, issuers, amounts)
class TFontes {
public:
    explicit TFontes(QPaintDevice* dispositivo) : m_dispositivo(dispositivo) {}

    struct TFonte {
        QFont fonte;
        QFontMetricsF metricas;
        // a text shaped once: its glyphs, placed from the top left corner of its line, and its width
        struct TTexto {
            QList<QGlyphRun> glifos;
            qreal largura = 0;
        };
        QHash<QString, TTexto> textos;
        const TTexto& Moldar(const QString& t, QPaintDevice* dispositivo) {
            auto it = textos.constFind(t);
            if (it != textos.constEnd())
                return *it;
            if (textos.size() > 20000)
                textos.clear();
            QTextLayout layout(t, fonte, dispositivo);
            layout.beginLayout();
            QTextLine linha = layout.createLine();
            layout.endLayout();
            return *textos.insert(t,
                                  TTexto{layout.glyphRuns(), linha.isValid() ? linha.naturalTextWidth() : 0});
        }
    };
    QPaintDevice* Dispositivo() const { return m_dispositivo; }
    TFonte& Obter(int pontos, bool negrito) {
        const size_t i = static_cast<size_t>(std::clamp(pontos, 1, 31)) * 2 + (negrito ? 1 : 0);
        if (!m_fontes[i]) {
            QFont f = FonteRelatorio(pontos, negrito);
            m_fontes[i].emplace(TFonte{f, QFontMetricsF(f, m_dispositivo), {}});
        }
        return *m_fontes[i];
    }

private:
    QPaintDevice* m_dispositivo;
    std::array<std::optional<TFonte>, 64> m_fontes;
};

// The text shortened to what fits the width, keeping its first characters
QString Caber(const QString& t, const TFontes::TFonte& f, qreal largura) {
    qsizetype cabe = 0, nao = t.size();
    while (nao - cabe > 1) {
        const qsizetype meio = (cabe + nao) / 2;
        if (f.metricas.horizontalAdvance(t.left(meio)) <= largura)
            cabe = meio;
        else
            nao = meio;
    }
    return t.left(cabe);
}

// One text in its box: aligned across, at the box's top or centred in its height, on one line. Too
// wide for its box, a text is cut to what fits; one kept whole goes down in size instead, to the
// smallest legible size, past which it runs over its box rather than lose a digit.
void Escrever(QPainter& painter, const QRectF& r, const TElementoImpresso& e, const QString& texto,
              TFontes& fontes) {
    QPaintDevice* dispositivo = fontes.Dispositivo();
    TFontes::TFonte* f = &fontes.Obter(e.pontos, e.negrito);
    const TFontes::TFonte::TTexto* m = &f->Moldar(texto, dispositivo);
    if (m->largura > r.width() && e.inteiro) {
        for (int pontos = e.pontos - 1; pontos >= 5 && m->largura > r.width(); --pontos) {
            f = &fontes.Obter(pontos, e.negrito);
            m = &f->Moldar(texto, dispositivo);
        }
    } else if (m->largura > r.width()) {
        m = &f->Moldar(Caber(texto, *f, r.width()), dispositivo);
    }
    const qreal largura = m->largura;
    qreal x = r.left();
    if (e.alinhamento == TAlinhamento::Centro)
        x += (r.width() - largura) / 2;
    else if (e.alinhamento == TAlinhamento::Direita)
        x = r.right() - largura;
    const qreal altura = f->metricas.ascent() + f->metricas.descent();
    const qreal y = e.centroVertical ? r.top() + (r.height() - altura) / 2 : r.top();
    for (const QGlyphRun& g : m->glifos)
        painter.drawGlyphRun(QPointF(x, y), g);
}

void Pintar(QPainter& painter, const TDocumentoImpresso& documento, int pagina, TFontes& fontes) {
    if (pagina < 0 || pagina >= static_cast<int>(documento.paginas.size()))
        return;
    const TPaginaRelatorio& pag = documento.paginas[static_cast<size_t>(pagina)];
    QPaintDevice* dispositivo = painter.device();
    const qreal ex = dispositivo->logicalDpiX() / 254.0;
    const qreal ey = dispositivo->logicalDpiY() / 254.0;

    painter.save();
    painter.setPen(Qt::black);
    for (const TFaixaPosicionada& faixa : pag.faixas) {
        if (faixa.indice < 0 || faixa.indice >= static_cast<int>(documento.conteudos.size()))
            continue;
        for (const TElementoImpresso& e : documento.conteudos[static_cast<size_t>(faixa.indice)]) {
            const QRectF r((documento.margemEsquerda + e.x) * ex, (faixa.topo + e.y) * ey, e.largura * ex,
                           e.altura * ey);
            if (e.tipo == TElementoImpresso::TTipo::Retangulo) {
                painter.fillRect(r, QColor(e.cor.r, e.cor.g, e.cor.b));
                continue;
            }
            const QString t = e.tipo == TElementoImpresso::TTipo::PaginaDe
                                  ? Q(TextoPaginaDe(pag.numero, pag.total))
                                  : Q(e.texto);
            if (!t.isEmpty())
                Escrever(painter, r, e, t, fontes);
        }
    }
    painter.restore();
}

// A device that hands what it is given to the atomic writer; a failed write is kept for later, as
// the painting code above it is not meant to be unwound by an exception.
class TDispositivoAtomico : public QIODevice {
public:
    explicit TDispositivoAtomico(TGravadorAtomico& gravador) : m_gravador(gravador) {}
    bool isSequential() const override { return true; }
    std::exception_ptr Erro() const { return m_erro; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 tamanho) override {
        if (m_erro)
            return -1;
        try {
            m_gravador.Escrever(std::string_view(dados, static_cast<size_t>(tamanho)));
        } catch (...) {
            m_erro = std::current_exception();
            return -1;
        }
        return tamanho;
    }

private:
    TGravadorAtomico& m_gravador;
    std::exception_ptr m_erro;
};

} // namespace

void PintarPagina(QPainter& painter, const TDocumentoImpresso& documento, int pagina) {
    TFontes fontes(painter.device());
    Pintar(painter, documento, pagina, fontes);
}

void GravarPDF(const TDocumentoImpresso& documento, const std::string& caminho) {
    TGravadorAtomico gravador(caminho);
    TDispositivoAtomico dispositivo(gravador);
    dispositivo.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&dispositivo);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        pdf.setResolution(600);
        pdf.setTitle(Q(documento.titulo));
        pdf.setCreator(QStringLiteral("Assistente para cálculo de ressarcimento de ICMS ST"));
        QPainter painter;
        if (!painter.begin(&pdf))
            throw EErroSistema(texto::W("Não foi possível gerar o arquivo PDF \"") +
                               texto::Utf8ParaCp1252(caminho) + "\".");
        TFontes fontes(&pdf);
        for (int i = 0; i < static_cast<int>(documento.paginas.size()); ++i) {
            if (i > 0)
                pdf.newPage();
            Pintar(painter, documento, i, fontes);
        }
        painter.end();
    }
    if (dispositivo.Erro())
        std::rethrow_exception(dispositivo.Erro());
    dispositivo.close();
    gravador.Concluir();
}

std::string ExportarPDF(const TModuloRelatorio& modulo, const std::string& pasta) {
    const std::string caminho = CaminhoArquivoRelatorio(pasta, modulo.NomeArquivo(), ".pdf");
    GravarPDF(modulo.Documento(), caminho);
    return caminho;
}

} // namespace relatorios
