#include "complex/ComplexFromText.h"

#include <optional>

#include "complex/ComplexOp.h"
#include "complex/DecimalText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text. Every Take* either takes what it names and moves
// on, or takes nothing.
class Scanner {
public:
    Scanner(std::string_view text, std::size_t position) : text_(text), position_(position) {}

    std::size_t Position() const { return position_; }

    void SkipBlanks()
    {
        while (Peek() == ' ')
            ++position_;
    }

    bool Take(char c)
    {
        if (Peek() != c)
            return false;
        ++position_;
        return true;
    }

    // A sign: true when one was there, `negative` then says which.
    bool TakeSign(bool& negative)
    {
        if (Peek() != '+' && Peek() != '-')
            return false;
        negative = text_[position_++] == '-';
        return true;
    }

    // The imaginary unit: "J" before the number in the program's texts, "i"
    // or "j" after it in Octave's and Python's.
    bool TakeJ() { return Take('J') || Take('j'); }
    bool TakeImaginarySuffix() { return Take('i') || Take('I') || Take('j') || Take('J'); }

    bool TakeExp()
    {
        if (text_.size() - position_ < 3)
            return false;
        for (std::size_t i = 0; i < 3; ++i)
            if ((text_[position_ + i] | 0x20) != "exp"[i])
                return false;
        position_ += 3;
        return true;
    }

    bool TakeDegreeSign()
    {
        constexpr std::string_view kDegreeSign = "°";
        if (text_.substr(position_, kDegreeSign.size()) != kDegreeSign)
            return false;
        position_ += kDegreeSign.size();
        return true;
    }

    std::optional<DecimalText> TakeNumber(bool withSign)
    {
        const std::size_t start = position_;
        DecimalText piece;
        if (withSign)
            TakeSign(piece.negative);
        piece.integerDigits = TakeDigits();
        // A point may end a number ("2." as numpy writes it); a comma must
        // be followed by a digit, or "1, 2" would read as one number.
        const bool point = Peek() == '.' && (!piece.integerDigits.empty() || IsDigit(Peek(1)));
        const bool comma = Peek() == ',' && IsDigit(Peek(1));
        if (point || comma) {
            ++position_;
            piece.fractionDigits = TakeDigits();
        }
        if (piece.integerDigits.empty() && piece.fractionDigits.empty()) {
            position_ = start;
            return std::nullopt;
        }
        // "e" starts an exponent only when digits follow; "5 Exp" and "5Exp" are polar.
        if (Peek() == 'e' || Peek() == 'E') {
            const std::size_t mark = position_++;
            TakeSign(piece.negativeExponent);
            piece.exponentDigits = TakeDigits();
            if (piece.exponentDigits.empty()) {
                position_ = mark;
                piece.negativeExponent = false;
            }
        }
        return piece;
    }

private:
    char Peek(std::size_t ahead = 0) const
    {
        return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
    }

    std::string_view TakeDigits()
    {
        const std::size_t begin = position_;
        while (IsDigit(Peek()))
            ++position_;
        return text_.substr(begin, position_ - begin);
    }

    std::string_view text_;
    std::size_t position_;
};

// What was recognised, before its numbers are converted.
struct ValuePieces {
    bool polar = false;
    std::optional<DecimalText> first;   // Re or Module; none for an imaginary part alone
    std::optional<DecimalText> second;  // Im or Phase, unsigned; none for a plain real
    bool secondNegative = false;        // the sign written before the second part
    bool degrees = false;
};

// The imaginary part after its sign: "J 1,5" or "1.5i". Nullopt, with the
// scanner untouched, when neither is there.
std::optional<DecimalText> TakeSignedImaginary(Scanner& scanner, bool& failed)
{
    Scanner t = scanner;
    t.SkipBlanks();
    if (t.TakeJ()) {
        t.SkipBlanks();
        std::optional<DecimalText> number = t.TakeNumber(false);
        failed = !number;  // "+ J" commits the value to a Cartesian form
        if (number)
            scanner = t;
        return number;
    }
    std::optional<DecimalText> number = t.TakeNumber(false);
    if (!number || !t.TakeImaginarySuffix())
        return std::nullopt;
    scanner = t;
    return number;
}

// " Exp ( + J 0,927295 )" after the modulus, the phase in degrees when "°"
// follows it. Once "Exp" is seen the text must be polar.
bool TakePolarPart(Scanner& scanner, ValuePieces& pieces)
{
    scanner.SkipBlanks();
    if (!scanner.Take('('))
        return false;
    scanner.SkipBlanks();
    scanner.TakeSign(pieces.secondNegative);
    scanner.SkipBlanks();
    if (!scanner.TakeJ())
        return false;
    scanner.SkipBlanks();
    pieces.second = scanner.TakeNumber(false);
    if (!pieces.second)
        return false;
    pieces.degrees = scanner.TakeDegreeSign();
    scanner.SkipBlanks();
    return scanner.Take(')');
}

// Any form but Python's brackets.
bool TakeBareValue(Scanner& scanner, ValuePieces& pieces)
{
    // The imaginary part alone, as the program writes it: " - J 0,5".
    {
        Scanner t = scanner;
        bool negative = false;
        t.TakeSign(negative);
        t.SkipBlanks();
        if (t.TakeJ()) {
            t.SkipBlanks();
            pieces.second = t.TakeNumber(false);
            pieces.secondNegative = negative;
            scanner = t;
            return pieces.second.has_value();
        }
    }
    pieces.first = scanner.TakeNumber(true);
    if (!pieces.first)
        return false;
    // An imaginary number alone, as Octave and Python write it: "-4j".
    if (scanner.TakeImaginarySuffix()) {
        pieces.second = pieces.first;
        pieces.second->negative = false;
        pieces.secondNegative = pieces.first->negative;
        pieces.first.reset();
        return true;
    }
    Scanner t = scanner;
    t.SkipBlanks();
    if (t.TakeExp()) {
        pieces.polar = true;
        scanner = t;
        return TakePolarPart(scanner, pieces);
    }
    bool negative = false;
    if (t.TakeSign(negative)) {
        bool failed = false;
        pieces.second = TakeSignedImaginary(t, failed);
        if (failed)
            return false;
        if (pieces.second) {
            pieces.secondNegative = negative;
            scanner = t;
        }
    }
    // Otherwise a plain real; a sign that starts no imaginary part is left
    // for the next value.
    return true;
}

TReadStatus PiecesValue(const ValuePieces& pieces, TComplex& value)
{
    long double first = 0;
    long double second = 0;
    if ((pieces.first && !DecimalTextValue(*pieces.first, first)) || (pieces.second && !DecimalTextValue(*pieces.second, second)))
        return TReadStatus::OutOfRange;
    if (pieces.secondNegative)
        second = -second;
    TComplex result;
    if (pieces.polar) {
        result.Module = first;
        result.Phase = pieces.degrees ? second * DegToRad : second;
        PolarToCart(result);
    } else {
        result.Re = first;
        result.Im = second;
        CartToPolar(result);
    }
    value = result;
    return TReadStatus::Read;
}

}  // namespace

TReadStatus ReadComplex(std::string_view text, std::size_t& position, TComplex& value)
{
    Scanner scanner(text, position);
    ValuePieces pieces;
    // Python writes a complex number in brackets: "(3-4j)".
    if (scanner.Take('(')) {
        scanner.SkipBlanks();
        if (!TakeBareValue(scanner, pieces))
            return TReadStatus::NotANumber;
        scanner.SkipBlanks();
        if (!scanner.Take(')'))
            return TReadStatus::NotANumber;
    } else if (!TakeBareValue(scanner, pieces)) {
        return TReadStatus::NotANumber;
    }
    const TReadStatus status = PiecesValue(pieces, value);
    if (status == TReadStatus::Read)
        position = scanner.Position();
    return status;
}

TReadStatus TextToComplex(std::string_view text, TComplex& value)
{
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return TReadStatus::NotANumber;
    std::size_t position = begin;
    TComplex read;
    const TReadStatus status = ReadComplex(text, position, read);
    if (status != TReadStatus::Read)
        return status;
    if (text.find_first_not_of(' ', position) != std::string_view::npos)
        return TReadStatus::NotANumber;
    value = read;
    return TReadStatus::Read;
}
