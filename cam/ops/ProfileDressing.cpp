// Dressing each tool path in turn: its side from the nesting of the drawn contours, then direction,
// start, corner relief, tabs and leads, each from its own unit.
#include "cam/ops/ProfileDressing.h"

#include "cam/geometry/Containment.h"
#include "cam/geometry/MeasuredPath.h"
#include "cam/ops/ChainText.h"
#include "cam/ops/CornerRelief.h"
#include "cam/ops/Direction.h"
#include "cam/ops/Leads.h"

using namespace cam;

namespace {

// Per chain: the drawn contour and whether the tool cuts it from outside (waste outside it).
struct TDrawnSide {
  const TContour* Drawn = nullptr;
  bool Outward = false;
};

std::vector<TDrawnSide> SidesByChain(const std::vector<TContour>& drawn, TToolSide side) {
  size_t chains = 0;
  for (const TContour& c : drawn) chains = std::max(chains, c.Chain + 1);
  std::vector<TDrawnSide> sides(chains);
  const TNesting nesting = NestContours(drawn);
  for (size_t i = 0; i < drawn.size(); ++i) {
    const bool hole = nesting.Depth[i] % 2 == 1;
    // On the lines as outside: the waste lies outside outlines and islands, inside holes.
    sides[drawn[i].Chain] = {&drawn[i], (side != TToolSide::Inside) != hole};
  }
  return sides;
}

}  // namespace

bool HasProfileDressing(const TMachineSettings& settings) {
  return settings.RampAngle || settings.Direction != TCutDirection::Drawn ||
         !(settings.Profile == TProfileSettings{});
}

std::vector<TDressedContour> DressProfile(const std::vector<TContour>& drawn, std::vector<TContour> paths,
                                          const TMachineSettings& settings, double radius, double mm,
                                          double scale, std::vector<std::string>& warnings) {
  const TProfileSettings& profile = settings.Profile;
  const std::vector<TDrawnSide> sides = SidesByChain(drawn, settings.Side);
  const bool leads = profile.LeadIn != TLeadKind::None || profile.LeadOut != TLeadKind::None;
  const std::optional<TLeadClearance> clearance =
      leads ? std::optional<TLeadClearance>(std::in_place, drawn, paths) : std::nullopt;
  const TLeadShape leadIn{profile.LeadIn, profile.LeadRadius.value_or(radius),
                          profile.LeadLength.value_or(2 * radius)};
  TLeadShape leadOut = leadIn;
  leadOut.Kind = profile.LeadOut;
  const double tabWidth = profile.TabWidth.value_or(2 * radius + 2 * mm);

  std::vector<TDressedContour> dressed;
  dressed.reserve(paths.size());
  for (TContour& path : paths) {
    TDressedContour d;
    const TDrawnSide* side = path.Chain < sides.size() ? &sides[path.Chain] : nullptr;
    if (path.Segments.empty() || !side || !side->Drawn || !side->Drawn->Closed) {
      d.Path = std::move(path);
      dressed.push_back(std::move(d));
      continue;
    }
    const TContour& own = *side->Drawn;
    // The tool's paths run the contour's way round, the pieces of one cut short too; the inside of a
    // loop is on its left when it runs counter-clockwise.
    d.WasteLeft = (SignedArea(own) > 0) != side->Outward;
    if (TurnsRound(settings.Direction, d.WasteLeft)) {
      ReverseContour(path);
      d.WasteLeft = !d.WasteLeft;
    }
    if (!path.Closed) {
      d.Path = std::move(path);
      dressed.push_back(std::move(d));
      continue;
    }
    if (profile.Start == TStartPoint::LongestEdge) StartAtLongestEdge(path);
    RelieveCorners(path, own, radius, d.WasteLeft, profile.Corners);
    const TMeasuredPath measured(path);

    if (profile.HasTabs() && (profile.TabsOn == TTabsOn::All || side->Outward)) {
      const size_t count = TabCount(measured.Length(), profile.Tabs, profile.TabSpacing);
      d.Tabs = PlaceTabs(measured, {count, tabWidth, radius, d.WasteLeft});
      if (d.Tabs.size() < count)
        warnings.push_back(ChainText(own, scale)
                               .append(": room for ")
                               .append(std::to_string(d.Tabs.size()))
                               .append(" of ")
                               .append(std::to_string(count))
                               .append(count == 1 ? " tab" : " tabs"));
    }
    if (clearance) {
      const auto clear = [&](const TCurve& lead) {
        return clearance->Clear(lead, radius, own, side->Outward);
      };
      const auto fit = [&](const TLeadShape& shape, double at, bool in, const char* name) {
        // A lead-out leaves in the direction the path arrives from: a hair before its place.
        const TCutPoint tangent = measured.TangentAt(in ? at : at - kSamePoint);
        std::optional<TCurve> lead = FittedLead(measured.PointAt(at), tangent, d.WasteLeft, shape, in, clear);
        if (!lead && MakesLead(shape))
          warnings.push_back(ChainText(own, scale)
                                 .append(": ")
                                 .append(name)
                                 .append(" in the way of a part or of another cut, left out"));
        return lead;
      };
      d.LeadIn = fit(leadIn, 0, true, "lead-in");
      d.LeadOut = fit(leadOut, profile.Overcut, false, "lead-out");
    }
    d.Path = std::move(path);
    dressed.push_back(std::move(d));
  }
  return dressed;
}
