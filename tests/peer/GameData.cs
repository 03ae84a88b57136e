using System;
using System.Collections.Generic;

namespace MorvaneSdk.GameTool.SaveData
{
    // The save record as the game declares it; field order is the order in the stream. NEWER and
    // OLDER build the record of another version of the game: one that added fields, one that lacked
    // some.
    [Serializable]
    public class GameData
    {
        public bool IsNotFirstGame;
        public string Ver;
        public string PlayerName;
        public int Coin;
#if NEWER
        public int Stars;
#endif
        public int Diamond;
        public int Level;
        public int PlayerBodyID;
#if !OLDER
        public int PlayerTrailID;
#endif
        public List<ItemSaveData> ListSkins;
#if !OLDER
        public List<ItemSaveData> ListTrails;
#endif
#if NEWER
        public string Extra;
#endif
    }
}
