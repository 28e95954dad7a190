// Design file writer.
#include "tools/content/CDesignFileWriter.h"

#include "tools/content/FileBytes.h"

#include <cstring>

namespace content
{
namespace
{
// Flattens a list of design elements into one byte vector, in list order. write() puts down a
// two-word header, then for each element its type, count and extra word, followed by the records
// of the vector its type selects. Records go out as their raw memory, so their struct layout is
// the file layout. Callers give z as the scene sees it, and negate() flips it on copies while
// writing, so the description stays unchanged. line() is a separate helper that packs script lines
// for callers to put into an element's scripts.
template <class T> void putRecord(std::vector<uint8_t>& out, const T& record)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
    out.insert(out.end(), p, p + sizeof(T));
}

// Subtracts in unsigned arithmetic because negating the smallest int32_t as a signed value would
// overflow; that one value comes back unchanged.
int32_t negate(int32_t v)
{
    return static_cast<int32_t>(0u - static_cast<uint32_t>(v));
}
} // namespace

_ExportDefine_Script_Line CDesignFileWriter::line(int kind, int targetKind, int targetID, int method, int action,
                                                  std::vector<int32_t> args)
{
    _ExportDefine_Script_Line l = {};
    // The mask keeps a negative target kind out of the upper half: kind 3 with target kind -1
    // gives 0x0003FFFF.
    l.KindAndTarget = static_cast<int32_t>((static_cast<uint32_t>(kind) << 16) | (targetKind & 0xFFFF));
    l.TargetID = targetID;
    l.Method = method;
    l.Action = action;
    l.ArgCount = static_cast<int32_t>(args.size());
    for (size_t i = 0; i < args.size() && i < SCRIPT_LINE_ARGS; ++i)
        l.Args[i] = args[i];
    return l;
}

std::vector<uint8_t> CDesignFileWriter::write(const std::vector<SDesignElement>& elements)
{
    std::vector<uint8_t> out;
    appendI32(out, 0);
    appendI32(out, static_cast<int32_t>(elements.size()));
    for (const SDesignElement& e : elements)
    {
        // Worked out before the records because the count precedes them in the file.
        size_t given = 0;
        switch (e.Type)
        {
        case 0:
            given = e.Actors.size();
            break;
        case 1:
            given = e.Groups.size();
            break;
        case 2:
            given = e.WayPoints.size();
            break;
        case 3:
            given = e.Triggers.size();
            break;
        case 4:
            given = e.Ints.size() / AREA_RECORD_INTS;
            break;
        case 5:
            given = e.Ints.size() / SCENEOBJECT_RECORD_INTS;
            break;
        case 7:
            given = 1;
            break;
        case 9:
            given = e.Strings.size();
            break;
        case 10:
            given = e.Scripts.size();
            break;
        // Type 6 lands here too and keeps 0: raw bytes do not tell their number of records, so
        // such an element has to set Count itself.
        default:
            break;
        }
        appendI32(out, e.Type);
        // A Count of 0 or more is written as given, even if it differs from the records that
        // follow.
        appendI32(out, e.Count >= 0 ? e.Count : static_cast<int32_t>(given));
        appendI32(out, e.Extra);
        switch (e.Type)
        {
        case 0:
            for (const SDesignActor& a : e.Actors)
            {
                _ExportDefine_Actor r = a.Record;
                r.Pos[2] = negate(r.Pos[2]);
                r.LookAt[2] = negate(r.LookAt[2]);
                // The counts come from the vectors, whatever the caller's record holds, so they
                // match the events and properties written right after it.
                r.EventCount = static_cast<int32_t>(a.Events.size());
                r.PropertyCount = static_cast<int32_t>(a.Properties.size());
                putRecord(out, r);
                for (const _ExportDefine_Event& ev : a.Events)
                    putRecord(out, ev);
                for (int32_t p : a.Properties)
                    appendI32(out, p);
            }
            break;
        case 1:
            for (const _ExportDefine_ActorsGroup& g : e.Groups)
                putRecord(out, g);
            break;
        case 2:
            for (const SDesignWayPoint& w : e.WayPoints)
            {
                _ExportDefine_WayPoint r = w.Record;
                r.Pos[2] = negate(r.Pos[2]);
                r.PointCount = static_cast<int32_t>(w.Points.size());
                putRecord(out, r);
                for (const auto& p : w.Points)
                {
                    appendI32(out, p[0]);
                    appendI32(out, p[1]);
                    appendI32(out, p[2]);
                    // Only the fourth int of a point is flipped, like Pos[2] of the records.
                    appendI32(out, negate(p[3]));
                }
            }
            break;
        case 3:
            // Taken by value, so the flip below changes a copy and not the caller's trigger.
            for (_ExportDefine_Trigger t : e.Triggers)
            {
                t.Pos[2] = negate(t.Pos[2]);
                putRecord(out, t);
            }
            break;
        case 4:
        case 5:
            for (size_t i = 0; i < e.Ints.size(); ++i)
            {
                // Areas are flat ints, so the remainder finds the place within a record: ints 3
                // and 6 of every area are flipped, while scene objects pass unchanged.
                const bool negated = e.Type == 4 && (i % AREA_RECORD_INTS == 3 || i % AREA_RECORD_INTS == 6);
                appendI32(out, negated ? negate(e.Ints[i]) : e.Ints[i]);
            }
            break;
        case 6:
            out.insert(out.end(), e.Raw.begin(), e.Raw.end());
            break;
        case 7:
            putRecord(out, e.Application);
            break;
        case 9:
            for (const SDesignString& s : e.Strings)
            {
                appendI32(out, s.ID);
                // The length takes two bytes, low byte first, and the text follows without a
                // terminator, so a text may have at most 65535 bytes.
                out.push_back(static_cast<uint8_t>(s.Text.size()));
                out.push_back(static_cast<uint8_t>(s.Text.size() >> 8));
                out.insert(out.end(), s.Text.begin(), s.Text.end());
            }
            break;
        case 10:
            for (const SDesignScript& s : e.Scripts)
            {
                appendI32(out, s.ID);
                appendI32(out, static_cast<int32_t>(s.Lines.size()));
                for (const _ExportDefine_Script_Line& l : s.Lines)
                    putRecord(out, l);
            }
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace content
