/*
 * Serializes an enclosure as one archive chunk holding its three fields.
 */
#include "columns/Enclosure.h"

#include "foundation/Archive.h"

void CEnclosure::Serialize(CArchive& ar) {
    ar.BeginChunk();
    ar.String(m_url);
    ar.Int(m_length);
    ar.String(m_type);
    ar.EndChunk();
}
