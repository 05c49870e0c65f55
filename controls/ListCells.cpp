/*
 * Converts list cells to and from a row text of records
 * '(image,check,stateImage,color,length)text|', reading each text by its stored length.
 * ReadRecordParts is the one parser: ReadRecord, RecordOffsets, ReadCells, ReadCellAt and
 * ReadCellKeyAt build on it. The editing functions find record bounds through RecordOffsets and
 * then splice in text made by AppendCell. Parsing stops at the first damaged record, so only the
 * leading whole records count.
 */
#include "controls/ListCells.h"

namespace {

// One record at `pos`: its four numbers and where its text stands. False when damaged.
bool ReadRecordParts(const std::string& row, std::size_t& pos, int (&numbers)[4],
                     std::size_t& textPos, long& length) {
    if (pos >= row.size() || row[pos] != '(')
        return false;
    ++pos;
    long values[5];
    for (int i = 0; i < 5; ++i) {
        bool negative = false;
        if (pos < row.size() && row[pos] == '-') {
            negative = true;
            ++pos;
        }
        std::size_t start = pos;
        long value = 0;
        // At most ten digits are taken per number; an eleventh digit leaves pos on a digit, which
        // then fails the separator check below.
        while (pos < row.size() && row[pos] >= '0' && row[pos] <= '9' && pos - start < 10)
            value = value * 10 + (row[pos++] - '0');
        if (pos == start || pos >= row.size() || row[pos] != (i == 4 ? ')' : ','))
            return false;
        ++pos;
        values[i] = negative ? -value : value;
    }
    for (int i = 0; i < 4; ++i)
        numbers[i] = static_cast<int>(values[i]);
    length = values[4];
    // Length -1 means no text; otherwise the text and its separator must fit in what remains.
    // Example: for '(1,-1,-1,-1,3)abc|' pos stops on 'a', 4 bytes remain, and pos += 3 lands on
    // '|'.
    if (length < -1 || static_cast<std::size_t>(length + 1) > row.size() - pos)
        return false;
    textPos = pos;
    pos += length > 0 ? static_cast<std::size_t>(length) : 0;
    if (pos >= row.size() || row[pos] != kCellSeparator)
        return false;
    ++pos;
    return true;
}

// One record at `pos`: its numbers, text and the separator. False when damaged.
bool ReadRecord(const std::string& row, std::size_t& pos, CListCell& cell) {
    int numbers[4];
    std::size_t textPos = 0;
    long length = 0;
    if (!ReadRecordParts(row, pos, numbers, textPos, length))
        return false;
    cell.image = numbers[0];
    cell.check = numbers[1];
    cell.stateImage = numbers[2];
    cell.color = numbers[3];
    // A stored length of 0 still marks the text as set; only -1 leaves hasText false.
    cell.hasText = length >= 0;
    cell.text.assign(row, textPos, length > 0 ? static_cast<std::size_t>(length) : 0);
    return true;
}

// Start offsets of every whole record, plus the end of the last.
std::vector<std::size_t> RecordOffsets(const std::string& row) {
    std::vector<std::size_t> offsets;
    std::size_t pos = 0;
    CListCell cell;
    // offsets[0] is the row start and each whole record adds its end, so size()-1 is the
    // whole-record count, and back() equals row.size() only when no damaged bytes trail.
    offsets.push_back(0);
    while (pos < row.size() && ReadRecord(row, pos, cell))
        offsets.push_back(pos);
    return offsets;
}

} // namespace

void AppendCell(std::string& row, const CListCell& cell) {
    // "(%d,%d,%d,%d,%ld)" written by hand: a list of many rows writes millions of these.
    char head[80];
    char* out = head;
    // The length is -1 only for an empty text not marked as set; any non-empty text stores its
    // size even when hasText is false.
    long long values[5] = {
        cell.image, cell.check, cell.stateImage, cell.color,
        cell.hasText || !cell.text.empty() ? static_cast<long long>(cell.text.size()) : -1};
    *out++ = '(';
    for (int i = 0; i < 5; ++i) {
        long long value = values[i];
        // Negating in unsigned arithmetic lets even the most negative value convert; digits come
        // out least significant first and are emitted reversed.
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        if (value < 0)
            *out++ = '-';
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (n > 0)
            *out++ = digits[--n];
        *out++ = i == 4 ? ')' : ',';
    }
    row.reserve(row.size() + static_cast<std::size_t>(out - head) + cell.text.size() + 1);
    row.append(head, static_cast<std::size_t>(out - head));
    row += cell.text;
    row += kCellSeparator;
}

std::string EmptyCellRecord() {
    std::string row;
    AppendCell(row, CListCell());
    return row;
}

std::vector<CListCell> ReadCells(const std::string& row) {
    std::vector<CListCell> cells;
    std::size_t pos = 0;
    CListCell cell;
    while (pos < row.size() && ReadRecord(row, pos, cell)) {
        cells.push_back(cell);
        cell = CListCell();
    }
    return cells;
}

CListCell ReadCellAt(const std::string& row, std::size_t column) {
    std::size_t pos = 0;
    CListCell cell;
    // Records 0 through column are read in turn; a damaged or missing record at or before column
    // yields an empty cell.
    for (std::size_t i = 0; i <= column; ++i) {
        cell = CListCell();
        if (pos >= row.size() || !ReadRecord(row, pos, cell))
            return CListCell();
    }
    return cell;
}

bool ReplaceCell(std::string& row, std::size_t column, const CListCell& cell) {
    std::vector<std::size_t> offsets = RecordOffsets(row);
    std::size_t whole = offsets.size() - 1;
    // Trailing bytes that are not a whole record make the row damaged, and the row is left
    // unchanged.
    if (offsets.back() != row.size())
        return false; // damaged
    // Example: a row of one record and column 2 gets two empty records appended, so offsets[3]
    // exists for the replace.
    while (whole <= column) {
        row += EmptyCellRecord();
        offsets.push_back(row.size());
        ++whole;
    }
    std::string record;
    AppendCell(record, cell);
    row.replace(offsets[column], offsets[column + 1] - offsets[column], record);
    return true;
}

void InsertEmptyCell(std::string& row, std::size_t column) {
    std::vector<std::size_t> offsets = RecordOffsets(row);
    // A column at or past the whole-record count inserts after the last whole record, ahead of any
    // damaged tail.
    std::size_t at = column < offsets.size() ? offsets[column] : offsets.back();
    row.insert(at, EmptyCellRecord());
}

void RemoveCell(std::string& row, std::size_t column) {
    std::vector<std::size_t> offsets = RecordOffsets(row);
    // Only a whole record is removed; a column beyond them leaves the row as it is.
    if (column + 1 < offsets.size())
        row.erase(offsets[column], offsets[column + 1] - offsets[column]);
}

int CompareCells(const CListCell& a, const CListCell& b) {
    // Text decides whenever either text is non-empty, so an empty text sorts before any other; the
    // numbers decide only between two empty texts.
    if (!a.text.empty() || !b.text.empty()) {
        int c = a.text.compare(b.text);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const int ka[4] = {a.image, a.check, a.stateImage, a.color};
    const int kb[4] = {b.image, b.check, b.stateImage, b.color};
    for (int i = 0; i < 4; ++i)
        if (ka[i] != kb[i])
            return ka[i] < kb[i] ? -1 : 1;
    return 0;
}

CListCellKey ReadCellKeyAt(const std::string& row, std::size_t column) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i <= column; ++i) {
        CListCellKey key;
        std::size_t textPos = 0;
        long length = 0;
        if (pos >= row.size() || !ReadRecordParts(row, pos, key.values, textPos, length))
            return CListCellKey();
        // The view points into row and lasts only while row is unchanged; a length of 0 or -1
        // leaves it empty.
        if (i == column) {
            if (length > 0)
                key.text = std::string_view(row).substr(textPos, static_cast<std::size_t>(length));
            return key;
        }
    }
    return CListCellKey();
}

int CompareCellKeys(const CListCellKey& a, const CListCellKey& b) {
    if (!a.text.empty() || !b.text.empty()) {
        int c = a.text.compare(b.text);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    for (int i = 0; i < 4; ++i)
        if (a.values[i] != b.values[i])
            return a.values[i] < b.values[i] ? -1 : 1;
    return 0;
}
