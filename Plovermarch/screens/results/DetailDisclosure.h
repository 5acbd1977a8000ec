#pragma once
// A verdict's detail lines behind a disclosure button labelled with the detail title ("Details"
// when it has none). Each line's status mark becomes a coloured symbol. Starts closed; the
// open state lives here for as long as the card does.

#include <QWidget>
#include <string>
#include <vector>

class QLabel;

namespace plovermarch {

class SymbolLabel;
class PlainButton;

class DetailDisclosure : public QWidget {
public:
    DetailDisclosure(const std::vector<std::string>& lines, const std::string& title,
                     QWidget* parent = nullptr);

    bool isOpen() const;
    void setOpen(bool open);

    PlainButton* toggle() const { return toggle_; }
    QWidget* content() const { return content_; }
    // The text of each line and its symbol (nullptr for an unmarked line), in order.
    const std::vector<QLabel*>& lineTexts() const { return lineTexts_; }
    const std::vector<SymbolLabel*>& lineSymbols() const { return lineSymbols_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void addLine(const std::string& line);
    void refresh();

    std::vector<std::string> lines_;
    PlainButton* toggle_;
    QWidget* content_;
    std::vector<QLabel*> lineTexts_;
    std::vector<SymbolLabel*> lineSymbols_;
};

}  // namespace plovermarch
