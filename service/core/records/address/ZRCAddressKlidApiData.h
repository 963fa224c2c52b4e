#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

/// One match of the public road-name address search, under the service's own abbreviations.
class ZRCAddressKlidApiData : public ZRCData {
    QX_RECORD(ZRCAddressKlidApiData, ZRCData)

public:
    /// The whole road-name address, then its main part and its reference part.
    QX_FIELD(RoadAddr, "roadAddr")
    QX_FIELD(RoadAddrPart1, "roadAddrPart1")
    QX_FIELD(RoadAddrPart2, "roadAddrPart2")
    /// The parcel-number address, the address in English and the postal code.
    QX_FIELD(JibunAddr, "jibunAddr")
    QX_FIELD(EngAddr, "engAddr")
    QX_FIELD(ZipNo, "zipNo")
    /// The codes of the district, the road and the building.
    QX_FIELD(AdmCd, "admCd")
    QX_FIELD(RnMgtSn, "rnMgtSn")
    QX_FIELD(BdMgtSn, "bdMgtSn")
    /// The detailed building names, the building's name, and whether it has several dwellings.
    QX_FIELD(DetBdNmList, "detBdNmList")
    QX_FIELD(BdNm, "bdNm")
    QX_FIELD(BdKdcd, "bdKdcd")
    /// The names of the province, the city, the town, the village and the road.
    QX_FIELD(SiNm, "siNm")
    QX_FIELD(SggNm, "sggNm")
    QX_FIELD(EmdNm, "emdNm")
    QX_FIELD(LiNm, "liNm")
    QX_FIELD(Rn, "rn")
    /// Whether the building is underground, and its main and sub number.
    QX_FIELD(UdrtYn, "udrtYn")
    QX_FIELD(BuldMnnm, "buldMnnm")
    QX_FIELD(BuldSlno, "buldSlno")
    /// Whether the parcel is on a mountain, and its main and sub number.
    QX_FIELD(MtYn, "mtYn")
    QX_FIELD(LnbrMnnm, "lnbrMnnm")
    QX_FIELD(LnbrSlno, "lnbrSlno")
    /// The town's serial number.
    QX_FIELD(EmdNo, "emdNo")
    /// The coordinates of the entrance.
    QX_FIELD(entX, "entX")
    QX_FIELD(entY, "entY")
};

}  // namespace service
