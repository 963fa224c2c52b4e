#pragma once

#include <string>

#include "community/Namespace.h"
#include "platform/engine/base/Color.h"
#include "service/core/records/ZRCData.h"

namespace community {

/// One entry of a shared set: a player's name or an outcome.
class ZRNItemDetailData : public ZRCData {
    QX_RECORD(ZRNItemDetailData, ZRCData)

public:
    /// Never dark: each channel is from 60 to 254.
    static Color randomColor3B();
    /// Such a colour as the text that "color" holds.
    static std::string randomColorString();

    /// An entry that is initialised with no data gets a random colour.
    ZRNItemDetailData* dataDidLoad() override;

    QX_FIELD(Index, "index")
    QX_FIELD(Title, "title")
    QX_FIELD(DescriptionValue, "description")
    QX_FIELD(Count, "count")
    QX_FIELD(Color, "color")
    QX_FIELD(Timestamp, "timestamp")
};

}  // namespace community
