// The entry of an added body's elements.
#include "ephemeris/added_elements.h"

SmallBodyEntry AddedElements::Entry() const
{
    return SmallBodyEntry{Name.c_str(), Designation.c_str(), true, Elements, EpochJd,
                          Source.c_str()};
}
