using System;

namespace MorvaneSdk.GameTool.SaveData
{
    [Serializable]
    public class ItemSaveData
    {
        public int ID;
        public bool IsBuyed;
        public int CountAds;
    }
}
