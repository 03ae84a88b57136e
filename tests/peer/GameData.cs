using System;
using System.Collections.Generic;

namespace MorvaneSdk.GameTool.SaveData
{
    // The save record as the game declares it; field order is the order in the stream.
    [Serializable]
    public class GameData
    {
        public bool IsNotFirstGame;
        public string Ver;
        public string PlayerName;
        public int Coin;
        public int Diamond;
        public int Level;
        public int PlayerBodyID;
        public int PlayerTrailID;
        public List<ItemSaveData> ListSkins;
        public List<ItemSaveData> ListTrails;
    }
}
